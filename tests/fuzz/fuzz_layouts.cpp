// Feeds arbitrary bytes to the layout loader as a layout file, and checks that whatever the
// file holds, the tree it builds has only values a node can take: finite positions, scales and
// rotations, sizes of 0 or more. Damaged members are logged; nothing may throw or crash.
#include "FuzzCheck.hpp"
#include "FuzzDirectory.hpp"

#include "engine/base/AutoreleasePool.hpp"
#include "engine/base/FileUtils.hpp"
#include "engine/base/Log.hpp"
#include "engine/scene/Node.hpp"
#include "engine/ui/LayoutLoader.hpp"

#include <cmath>
#include <cstdint>
#include <string>

namespace {

void checkTree(const eng::Node& node, int depth)
{
    fuzzCheck(depth <= 200, "the tree is no deeper than the reader lets a file nest");
    const eng::Vec2 position = node.getPosition();
    const eng::Vec2 anchor = node.getAnchorPoint();
    const eng::Size size = node.getContentSize();
    fuzzCheck(std::isfinite(position.x) && std::isfinite(position.y), "positions are finite");
    fuzzCheck(std::isfinite(anchor.x) && std::isfinite(anchor.y), "anchors are finite");
    fuzzCheck(std::isfinite(node.getScaleX()) && std::isfinite(node.getScaleY()), "scales are finite");
    fuzzCheck(std::isfinite(node.getRotation()), "rotations are finite");
    fuzzCheck(size.width >= 0 && size.height >= 0 && std::isfinite(size.width) && std::isfinite(size.height),
              "sizes are finite and not negative");
    for (const eng::Node* child : node.getChildren()) checkTree(*child, depth + 1);
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    eng::Log::setEchoToStderr(false);
    // The shipped content: layouts name its pictures and fonts.
    eng::FileUtils::getInstance().setResourceRoot(std::string(GLINTWORK_FUZZ_CONTENT) + "/");
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const std::string file = FuzzDirectory::path() + "fuzz.csb";
    FuzzDirectory::write("fuzz.csb", std::string(reinterpret_cast<const char*>(data), size));
    if (eng::Node* root = eng::ui::LayoutLoader::createNode(file)) checkTree(*root, 1);
    eng::AutoreleasePool::getInstance().drain();
    return 0;
}
