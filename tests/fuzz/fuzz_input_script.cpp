// Scripted input files (--input), played into a sink frame by frame.
#include "FuzzFolder.hpp"
#include "app/frontend/InputScript.hpp"

#include <string>

namespace {

// Drops each event it is given, so a run exercises only the parsing and the playback.
class Sink : public app::InputTarget {
public:
    void Pointer(int, app::PointerAction, glm::vec2) override {}
    void Key(std::string_view, bool) override {}
    void Axis(std::string_view, float) override {}
    void GamepadRemoved() override {}
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    app::InputScript script;
    std::string error;
    if (!app::InputScript::Parse(fuzz::Bytes(data, size), "fuzz.txt", script, error)) return 0;
    Sink sink;
    int last = script.lastFrame();
    // Frames run from 0 to the last one inclusive; the cap keeps a huge frame number in the input
    // from stalling the run.
    for (int frame = 0; frame <= last && frame < 100000; ++frame) script.Play(frame, 960.0f, sink);
    return 0;
}
