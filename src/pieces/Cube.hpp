#pragma once

#include "engine/scene/Sprite.hpp"
#include "pieces/ThemeNames.hpp"
#include "pieces/VecInt.hpp"

// One block: the cube picture of its theme and kind, with a second picture (the overlay: gloss
// and the kind's mark) made as a child each time the cube enters the scene. Cubes belong to a
// piece while in the tray and to the board node once placed.
class Cube : public eng::Sprite {
public:
    // A cube of the theme and kind (1..8), at scale 0.5 anchored at its bottom-left corner;
    // null when its picture cannot be loaded.
    static Cube* create(ThemeType theme, int kind);
    using eng::Sprite::init;
    virtual bool init(ThemeType theme, int kind);

    // Shows the pictures of another theme; position, scale and kind stay.
    void changeImage(ThemeType theme);
    // The pictures of a cube of the theme and kind: its body and the overlay laid on it.
    static std::string cubePicture(ThemeType theme, int kind);
    static std::string overlayPicture(ThemeType theme, int kind);

    virtual int getIndex() const { return m_index; }
    virtual void setIndex(int index) { m_index = index; }
    virtual int getX() const { return m_x; }
    virtual void setX(int x) { m_x = x; }
    virtual int getY() const { return m_y; }
    virtual void setY(int y) { m_y = y; }
    virtual eng::Vec2 getEndPos() const { return m_endPos; }
    virtual void setEndPos(const eng::Vec2& position) { m_endPos = position; }
    virtual eng::Vec2 getStartPos() const { return m_startPos; }
    virtual void setStartPos(const eng::Vec2& position) { m_startPos = position; }
    virtual bool getIsStartCube() const { return m_isStartCube; }
    virtual void setIsStartCube(bool isStart) { m_isStartCube = isStart; }
    virtual VecInt getDelta() const { return m_delta; }
    virtual void setDelta(const VecInt& delta) { m_delta = delta; }

    ThemeType getTheme() const { return m_theme; }
    eng::Sprite* getOverlay() const { return m_overlay; }

    void onEnter() override;
    void onExit() override;
    // The overlay fades with the cube (the landing veil keeps its own).
    void setOpacity(std::uint8_t opacity) override;
    // Makes this cube a piece's landing shade: a light veil ("block/shade.png") is laid over
    // it, so the cells the piece would take stand out on the dark board in every theme. Set
    // before it enters the scene.
    void setLandingShade(bool shade) { m_landingShade = shade; }
    bool isLandingShade() const { return m_landingShade; }

private:
    std::string cubePicture() const;
    std::string overlayPicture() const;

    ThemeType m_theme = 2;
    eng::Sprite* m_overlay = nullptr;
    eng::Sprite* m_veil = nullptr;
    bool m_landingShade = false;
    int m_index = 1;
    int m_x = 0;
    int m_y = 0;
    eng::Vec2 m_endPos;
    eng::Vec2 m_startPos;
    bool m_isStartCube = false;
    VecInt m_delta;
};
