/*
 * Plays a JSON array of steps against a Session, frame by frame. Loading parses the text and
 * checks each step's shape, so that expansion can read fields without testing them again. While
 * running, beforeFrame takes the next step when the operation queue is empty, expands it into
 * small operations and carries these out until one of them uses up a frame. Steps are expanded one
 * at a time, as late as possible, because button, cell and piece positions depend on the scene at
 * that moment. Messages carry the step's index, counted from 0.
 */
#include "automation/ScriptRunner.hpp"

#include "automation/SceneQuery.hpp"
#include "automation/PieceDrag.hpp"
#include "automation/Session.hpp"
#include "board/GameLayer.hpp"
#include "engine/scene/Director.hpp"
#include "engine/ui/Button.hpp"

#include <cmath>
#include <exception>
#include <fstream>
#include <iterator>
#include <map>
#include <memory>
#include <sstream>

namespace {

using Phase = eng::EventDispatcher::TouchPhase;

// Durations are checked against ScriptRunner::kMaxSeconds first, so this always fits.
std::int64_t framesFor(double seconds) { return static_cast<std::int64_t>(std::ceil(seconds * 60.0 - 1e-6)); }

bool isPoint(const Json::Value& v)
{
    return v.isArray() && v.size() == 2 && v[0].isNumeric() && v[1].isNumeric();
}

// The range is part of the test, so cells that pass can go to the board lookups without a further
// bounds check.
bool isCell(const Json::Value& v)
{
    return v.isArray() && v.size() == 2 && v[0].isInt() && v[1].isInt() && v[0].asInt() >= 0 && v[0].asInt() <= 9 &&
           v[1].asInt() >= 0 && v[1].asInt() <= 9;
}

bool isDuration(const Json::Value& v)
{
    return v.isNumeric() && v.asDouble() >= 0 && v.asDouble() <= ScriptRunner::kMaxSeconds;
}

// The limit as the messages name it.
const std::string kDurationRange = "from 0 to " + std::to_string(static_cast<long>(ScriptRunner::kMaxSeconds));

// This table is the single list of verbs: verbs(), the one-verb check and verbOf all read it. A
// new verb also needs its rules in check and its branch in expand, since one without a branch
// would expand to nothing.
const char* const kVerbs[] = {"wait", "wait_for", "touch", "tap", "tap_button", "tap_cell", "drag", "drop", "key",
                              "host", "app", "dump", "screenshot"};

// If several verbs were present the first in table order would win, but check refuses such steps
// before they are stored.
std::string verbOf(const Json::Value& step)
{
    for (const char* verb : kVerbs) {
        if (step.isMember(verb)) return verb;
    }
    return "";
}

// "line L, column C" of a byte offset, both from 1, as the reader's own messages count them.
std::string textPosition(const std::string& text, std::size_t offset)
{
    std::size_t line = 1;
    std::size_t lineStart = 0;
    for (std::size_t i = 0; i < offset; ++i) {
        if (text[i] == '\n') {
            ++line;
            lineStart = i + 1;
        }
    }
    return "line " + std::to_string(line) + ", column " + std::to_string(offset - lineStart + 1);
}

std::string stepPrefix(std::size_t index) { return "step " + std::to_string(index) + ": "; }

} // namespace

std::vector<std::string> ScriptRunner::verbs()
{
    return std::vector<std::string>(std::begin(kVerbs), std::end(kVerbs));
}

bool ScriptRunner::load(const std::string& file, std::string& error)
{
    std::ifstream in(file, std::ios::binary);
    if (!in) {
        error = "cannot read the script \"" + file + "\"";
        return false;
    }
    std::stringstream text;
    text << in.rdbuf();
    return loadText(text.str(), error);
}

bool ScriptRunner::loadText(const std::string& text, std::string& error)
{
    // The reader takes a NUL byte for the end of the text, so whatever follows one would go
    // unread: no JSON text holds one (in a string it must be written \u0000).
    const std::size_t nul = text.find('\0');
    // Searching the std::string rather than a C string finds a NUL anywhere in the text, since its
    // length is stored separately.
    if (nul != std::string::npos) {
        error = "the script is not JSON: a NUL byte at " + textPosition(text, nul);
        return false;
    }
    Json::CharReaderBuilder builder;
    builder["stackLimit"] = kMaxDepth;
    // Text after the array is refused (with its line and column), not quietly left unread.
    builder["failIfExtra"] = true;
    std::unique_ptr<Json::CharReader> reader(builder.newCharReader());
    Json::Value root;
    std::string parseErrors;
    bool parsed = false;
    try {
        parsed = reader->parse(text.data(), text.data() + text.size(), &root, &parseErrors);
    } catch (const std::exception&) {
        // The reader throws, rather than fails, when the nesting goes past its limit.
        error = "the script nests deeper than " + std::to_string(kMaxDepth) + " levels";
        return false;
    }
    if (!parsed) {
        error = "the script is not JSON: " + parseErrors;
        return false;
    }
    if (!root.isArray()) {
        error = "the script must be a JSON array of steps";
        return false;
    }
    m_steps.clear();
    for (Json::ArrayIndex i = 0; i < root.size(); ++i) {
        // The index goes into the message, so a bad step is reported by its place in the array
        // before anything has run.
        if (!check(root[i], i, error)) return false;
        m_steps.push_back(root[i]);
    }
    return true;
}

bool ScriptRunner::check(const Json::Value& step, std::size_t index, std::string& error) const
{
    const std::string at = stepPrefix(index);
    if (!step.isObject()) {
        error = at + "a step must be an object with one verb";
        return false;
    }
    int verbs = 0;
    for (const char* verb : kVerbs) verbs += step.isMember(verb) ? 1 : 0;
    if (verbs != 1) {
        error = at + (verbs == 0 ? "no known verb" : "more than one verb");
        return false;
    }
    const std::string verb = verbOf(step);
    // `step` is const, so looking up a missing member gives a null value and adds nothing. That is
    // why the tests below can read "at", "slot" or "cell" directly: when absent, they fail the
    // type test.
    const Json::Value& v = step[verb];
    auto fail = [&](const std::string& what) {
        error = at + "\"" + verb + "\" " + what;
        return false;
    };
    if (verb == "wait" && !isDuration(v)) return fail("needs a number of seconds " + kDurationRange);
    if (verb == "wait_for") {
        if (!v.isString() || v.asString().empty()) return fail("needs a class name");
        if (step.isMember("timeout") && !isDuration(step["timeout"])) {
            return fail("has a bad \"timeout\" (seconds " + kDurationRange + ")");
        }
    }
    if (verb == "touch") {
        if (!v.isString() || (v.asString() != "began" && v.asString() != "moved" && v.asString() != "ended" &&
                              v.asString() != "cancelled")) {
            return fail("needs \"began\", \"moved\", \"ended\" or \"cancelled\"");
        }
        if (!isPoint(step["at"])) return fail("needs \"at\": [X, Y]");
        if (step.isMember("id") && (!step["id"].isInt() || step["id"].asInt() < 0)) {
            return fail("has a bad \"id\" (a finger number, a whole number >= 0)");
        }
    }
    if (verb == "tap_cell" && !isCell(v)) return fail("needs [CX, CY] with 0..9 each");
    if (verb == "tap" && !isPoint(v)) return fail("needs [X, Y]");
    if ((verb == "tap_button" || verb == "dump" || verb == "screenshot") && (!v.isString() || v.asString().empty())) {
        return fail("needs a name");
    }
    if (verb == "tap_button") {
        // asString returns a temporary, whose life the const reference extends to the end of this
        // block.
        const std::string& path = v.asString();
        // An empty name would match nodes without a name, so "/A", "A/" and "A//B" are refused
        // here.
        if (path.front() == '/' || path.back() == '/' || path.find("//") != std::string::npos) {
            return fail("needs a path of names, each non-empty");
        }
        if (step.isMember("index") && (!step["index"].isInt() || step["index"].asInt() < 0)) {
            return fail("has a bad \"index\" (a whole number >= 0)");
        }
    }
    if (verb == "drag" || verb == "drop") {
        if (!v.isObject()) return fail("needs an object");
        if (verb == "drag" && (!isPoint(v["from"]) || !isPoint(v["to"]))) return fail("needs \"from\" and \"to\" points");
        if (verb == "drop") {
            // The type test has to come before asInt, which throws on a value that cannot be
            // converted, and the range matches the index used on the tray groups in expand.
            if (!v["slot"].isInt() || v["slot"].asInt() < 0 || v["slot"].asInt() > 2) return fail("needs \"slot\" 0, 1 or 2");
            if (!isCell(v["cell"])) return fail("needs \"cell\": [CX, CY] with 0..9 each");
        }
        if (v.isMember("hold") && !isDuration(v["hold"])) return fail("has a bad \"hold\" (seconds " + kDurationRange + ")");
        if (v.isMember("seconds") && !isDuration(v["seconds"])) {
            return fail("has a bad \"seconds\" (seconds " + kDurationRange + ")");
        }
    }
    if (verb == "key" && (!v.isString() || v.asString() != "back")) return fail("only knows \"back\"");
    if (verb == "host") {
        if (!v.isString()) return fail("needs \"video_ready\" or \"video_completed\"");
        if (v.asString() == "video_ready") {
            if (!step["value"].isBool()) return fail("\"video_ready\" needs \"value\": true or false");
        } else if (v.asString() != "video_completed") {
            return fail("needs \"video_ready\" or \"video_completed\"");
        }
    }
    if (verb == "app" && (!v.isString() || (v.asString() != "background" && v.asString() != "foreground"))) {
        return fail("needs \"background\" or \"foreground\"");
    }
    return true;
}

void ScriptRunner::addFrames(std::int64_t frames)
{
    // An operation of 0 frames would still use one up, because beforeFrame returns after counting
    // it down. Leaving it out makes "wait": 0 cost no frame.
    if (frames <= 0) return;
    Op op;
    op.kind = Op::Kind::Frames;
    op.frames = frames;
    m_ops.push_back(std::move(op));
}

// The kind is not set here, so the default kind of Op has to be Do, the one whose action
// beforeFrame calls.
void ScriptRunner::addDo(std::function<bool(Session&, std::string&)> action)
{
    Op op;
    op.action = std::move(action);
    m_ops.push_back(std::move(op));
}

// Queues press, hold, moves, release and one closing frame. With a hold of 0.2 and 0.25 seconds of
// movement that is 12 frames held, 15 moves and 1 frame after the release, 28 frames in all.
void ScriptRunner::addDrag(double fromX, double fromY, double toX, double toY, double hold, double seconds)
{
    eng::Vec2 from(static_cast<float>(fromX), static_cast<float>(fromY));
    eng::Vec2 to(static_cast<float>(toX), static_cast<float>(toY));
    addDo([from](Session& s, std::string&) {
        s.touch(Phase::Began, from);
        return true;
    });
    addFrames(framesFor(hold));
    const std::int64_t moves = framesFor(seconds);
    // With no moves the finger is released at the target without travelling there. Skipping the
    // operation also keeps beforeFrame from dividing by a frame count of 0.
    if (moves > 0) {
        Op op;
        op.kind = Op::Kind::Moves;
        op.frames = moves;
        op.from = from;
        op.to = to;
        m_ops.push_back(std::move(op));
    }
    // The point is captured by value, because the action runs many frames after this method has
    // returned.
    addDo([to](Session& s, std::string&) {
        s.touch(Phase::Ended, to);
        return true;
    });
    addFrames(1);
}

// Assumes a step that passed check. It mostly queues operations, but a few verbs act on the
// session at once. A false return means the step cannot be carried out in the present scene, and
// beforeFrame reports that as a bad script.
bool ScriptRunner::expand(const Json::Value& step, Session& session, std::string& error)
{
    const std::string verb = verbOf(step);
    const Json::Value& v = step[verb];
    if (verb == "wait") {
        // Time is counted at 60 frames a second and rounded up: 0.5 becomes 30 frames, and 0.01,
        // which is 0.6 of a frame, becomes 1.
        addFrames(framesFor(v.asDouble()));
    } else if (verb == "wait_for") {
        Op op;
        op.kind = Op::Kind::WaitFor;
        op.waitClass = v.asString();
        // Without a "timeout" the limit is 20 seconds, or 1200 frames.
        op.frames = framesFor(step.isMember("timeout") ? step["timeout"].asDouble() : 20.0);
        m_ops.push_back(std::move(op));
    } else if (verb == "touch") {
        static const std::map<std::string, Phase> phases = {
            {"began", Phase::Began}, {"moved", Phase::Moved}, {"ended", Phase::Ended}, {"cancelled", Phase::Cancelled}};
        // at() throws on an unknown name, so the four names here must stay the same as those check
        // accepts.
        Phase phase = phases.at(v.asString());
        eng::Vec2 at(step["at"][0].asFloat(), step["at"][1].asFloat());
        const int finger = step.isMember("id") ? step["id"].asInt() : 0;
        addDo([phase, at, finger](Session& s, std::string&) {
            s.touch(phase, at, finger);
            return true;
        });
        // The frame lets the scene react before the next step. Two "touch" steps in a row
        // therefore fall in different frames.
        addFrames(1);
    } else if (verb == "tap" || verb == "tap_button" || verb == "tap_cell") {
        eng::Vec2 at;
        if (verb == "tap") {
            at = eng::Vec2(v[0].asFloat(), v[1].asFloat());
        } else if (verb == "tap_cell") {
            GameLayer* layer = GameLayer::getInstance();
            if (!layer || !layer->isRunning() || !layer->getBoardNode()) {
                error = "no board is running";
                return false;
            }
            at = PieceDrag::cellCentre(*layer, v[0].asInt(), v[1].asInt());
        } else {
            const std::string& name = v.asString();
            // The buttons are looked up twice to tell two failures apart: none is shown at all, or
            // some are shown but a tap would not reach them. In the second case the top-most one
            // is used for the explanation.
            const std::vector<eng::ui::Button*> shown = SceneQuery::findButtons(name);
            if (shown.empty()) {
                error = "no visible, enabled button named \"" + name + "\"";
                return false;
            }
            const std::vector<eng::ui::Button*> buttons = SceneQuery::findHitButtons(name);
            if (buttons.empty()) {
                error = "no button named \"" + name + "\" takes a tap now: " + SceneQuery::whatCovers(shown.back());
                return false;
            }
            // Without an "index" the top-most button is tapped. An index counts from 0 in drawing
            // order and among the reachable buttons alone, so a covered button shifts the numbers
            // of those after it.
            eng::ui::Button* button = buttons.back();
            if (step.isMember("index")) {
                const auto index = static_cast<std::size_t>(step["index"].asInt());
                if (index >= buttons.size()) {
                    error = "no visible, enabled button named \"" + name + "\" that takes a tap at index " +
                            std::to_string(index) + " (" + std::to_string(buttons.size()) + " found)";
                    return false;
                }
                button = buttons[index];
            }
            // From here on just the point is kept. The queued actions hold no button pointer, so
            // it does not matter if the button is gone by the time of the release.
            at = SceneQuery::centreOf(button);
        }
        addDo([at](Session& s, std::string&) {
            s.touch(Phase::Began, at);
            return true;
        });
        // Press and release are kept a frame apart, so the scene runs once with the finger down.
        addFrames(1);
        addDo([at](Session& s, std::string&) {
            s.touch(Phase::Ended, at);
            return true;
        });
        addFrames(1);
    } else if (verb == "drag") {
        addDrag(v["from"][0].asDouble(), v["from"][1].asDouble(), v["to"][0].asDouble(), v["to"][1].asDouble(),
                v.isMember("hold") ? v["hold"].asDouble() : 0.2, v.isMember("seconds") ? v["seconds"].asDouble() : 0.25);
    } else if (verb == "drop") {
        GameLayer* layer = GameLayer::getInstance();
        int slot = v["slot"].asInt();
        // Without a layer or board node the group stays null, so that case ends in the same
        // message as an empty slot. The emptiness test below also protects dropPoint, which reads
        // the first cube.
        const CubeGroup* group = layer && layer->getBoardNode() ? layer->getGroups()[static_cast<std::size_t>(slot)] : nullptr;
        if (!group || group->getCubes().empty()) {
            error = "tray slot " + std::to_string(slot) + " holds no piece";
            return false;
        }
        eng::Vec2 from = PieceDrag::pickUpPoint(*layer, *group);
        // Both ends are worked out before the finger goes down, while the piece still rests in its
        // tray, and they stay fixed for the whole drag.
        eng::Vec2 to = PieceDrag::dropPoint(*layer, *group, v["cell"][0].asInt(), v["cell"][1].asInt());
        addDrag(from.x, from.y, to.x, to.y, v.isMember("hold") ? v["hold"].asDouble() : 0.2,
                v.isMember("seconds") ? v["seconds"].asDouble() : 0.25);
    } else if (verb == "key") {
        // Both halves of the key press happen in the same frame, unlike a tap.
        addDo([](Session& s, std::string&) {
            s.key(eng::KeyCode::KEY_BACK, true);
            s.key(eng::KeyCode::KEY_BACK, false);
            return true;
        });
        addFrames(1);
    } else if (verb == "host") {
        if (v.asString() == "video_ready") {
            // This takes effect during expansion and queues nothing, so beforeFrame goes straight
            // on to the next step within the same frame.
            session.setVideoReady(step["value"].asBool());
        } else {
            addDo([](Session& s, std::string&) {
                s.videoCompleted();
                return true;
            });
            addFrames(1);
        }
    } else if (verb == "app") {
        if (v.asString() == "background") session.appBackground();
        else session.appForeground();
    } else if (verb == "dump") {
        std::string file = v.asString();
        // A false result from the write ends the run as Failed, with its message behind the step
        // prefix. No frame is added, so consecutive dumps and screenshots show the same moment.
        addDo([file](Session& s, std::string& e) { return s.writeDump(file, e); });
    } else if (verb == "screenshot") {
        std::string file = v.asString();
        addDo([file](Session& s, std::string& e) { return s.writeScreenshot(file, e); });
    }
    return true;
}

// Each call that returns Running accounts for one frame. Operations that take no time are run one
// after another inside the loop, until a timed one returns or the steps run out.
ScriptRunner::Status ScriptRunner::beforeFrame(Session& session)
{
    for (;;) {
        if (m_ops.empty()) {
            if (m_next >= m_steps.size()) return Status::Finished;
            // The counter moves on before the step is expanded, which is why later messages about
            // the current step use m_next - 1.
            std::size_t index = m_next++;
            std::string error;
            if (!expand(m_steps[index], session, error)) {
                m_error = stepPrefix(index) + error;
                return Status::BadScript;
            }
            m_waitedFrames = 0;
            continue;
        }
        Op& op = m_ops.front();
        switch (op.kind) {
        case Op::Kind::Do: {
            // The action is moved out and its operation removed before the call, so the queue is
            // already consistent while the action runs. `op` refers to the removed element from
            // then on and must not be used.
            auto action = std::move(op.action);
            m_ops.pop_front();
            std::string error;
            if (!action(session, error)) {
                m_error = stepPrefix(m_next - 1) + error;
                return Status::Failed;
            }
            break;
        }
        case Op::Kind::Frames:
            // A count of 3 gives three Running returns, and the operation behind it starts on the
            // fourth call.
            if (--op.frames <= 0) m_ops.pop_front();
            return Status::Running;
        case Op::Kind::Moves: {
            ++op.done;
            // `done` was raised first, so with 15 frames `t` goes from 1/15 to 1: the first move
            // already leaves the start, and the last one arrives at the target before the release.
            const float t = static_cast<float>(static_cast<double>(op.done) / static_cast<double>(op.frames));
            session.touch(Phase::Moved, op.from + (op.to - op.from) * t);
            if (op.done >= op.frames) m_ops.pop_front();
            return Status::Running;
        }
        case Op::Kind::WaitFor: {
            // During a transition rootLayer already gives the incoming scene's layer, so the class
            // can match early. Waiting for the transition to end as well keeps the next step from
            // acting in the middle of it.
            eng::Node* root = SceneQuery::rootLayer();
            bool there = root && SceneQuery::className(root) == op.waitClass &&
                         !eng::Director::getInstance().isTransitioning();
            if (there) {
                m_ops.pop_front();
                break;
            }
            // Presence is tested before the timeout, so a timeout of 0 still succeeds when the
            // layer is already there. With 1200 frames, the call after the 1200th wait is the one
            // that gives up.
            if (m_waitedFrames >= op.frames) {
                m_error = stepPrefix(m_next - 1) + "\"" + op.waitClass + "\" did not come within the timeout";
                return Status::TimedOut;
            }
            ++m_waitedFrames;
            return Status::Running;
        }
        }
    }
}
