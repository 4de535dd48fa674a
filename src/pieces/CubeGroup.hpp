#pragma once

#include "engine/base/RefPtr.hpp"
#include "engine/scene/Node.hpp"
#include "pieces/Cube.hpp"

#include <vector>

// A piece: the cubes of one shape, all of one kind, drawn at half size in a tray slot. Its
// cubes are its children until it is placed; its shade cubes (the translucent preview of where
// it would land) are children of the board node but belong to the piece.
class CubeGroup : public eng::Node {
public:
    // A piece of that shape type; kind 0 draws the kind from [1, 8]. The cubes are built when
    // the piece enters the scene.
    static CubeGroup* create(int type, int kind);
    using eng::Node::init;
    virtual bool init(int type, int kind);

    void onEnter() override;
    void onExit() override;

    // Builds the cubes and shades of the current type (again after a change of type).
    void initGroup();
    // Fades the cubes in, one every 0.1 s; the piece is ready when the last has appeared.
    void show();
    void cubeFadeIn(int i);
    // Every cube grows to 0.9 and moves to its full-size position in 0.1 s.
    void runTouchBeganAction();
    // Every cube shrinks back to 0.5 and to its tray position in 0.1 s.
    void runTouchEndAction();
    void setShadeVisible(bool visible);
    // Takes the shade cubes off the board and forgets them.
    void clearShade();
    // Rebuilds the piece as another shape (same kind).
    void changeToAnotherType(int type);

    virtual eng::Vec2 getDeltaPos() const { return m_deltaPos; }
    virtual void setDeltaPos(const eng::Vec2& delta) { m_deltaPos = delta; }
    virtual eng::Vec2 getStartPos() const { return m_startPos; }
    virtual void setStartPos(const eng::Vec2& position) { m_startPos = position; }
    virtual int getIndex() const { return m_index; }
    virtual void setIndex(int index) { m_index = index; }
    virtual int getScore() const { return m_score; }
    virtual void setScore(int score) { m_score = score; }
    virtual bool getIsMoving() const { return m_isMoving; }
    virtual void setIsMoving(bool moving) { m_isMoving = moving; }

    int getType() const { return m_type; }
    int getKind() const { return m_kind; }
    bool isReady() const { return m_ready; }
    const std::vector<eng::RefPtr<Cube>>& getCubes() const { return m_cubes; }
    const std::vector<eng::RefPtr<Cube>>& getShades() const { return m_shades; }

private:
    int m_type = 0;
    std::vector<eng::RefPtr<Cube>> m_cubes;
    std::vector<eng::RefPtr<Cube>> m_shades;
    bool m_ready = true;
    int m_kind = 1;
    eng::Vec2 m_deltaPos;
    eng::Vec2 m_startPos;
    int m_index = 0;
    int m_score = 0;
    bool m_isMoving = false;
};
