// Scene and template files: the input is written as a template file and as a scene file of
// a scratch content folder, which is then checked the way --validate checks content.
#include "FuzzFolder.hpp"
#include "host/data/ValidateContent.hpp"

#include <string>
#include <vector>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static fuzz::FuzzFolder folder;
    folder.Write("templates/fuzz.json", fuzz::Bytes(data, size));
    folder.Write("scenes/fuzz.json", fuzz::Bytes(data, size));
    folder.Write("scenes/build.json", R"({"scenes": ["fuzz"]})");
    std::vector<std::string> errors;
    host::ValidateContent(folder.root(), errors);
    return 0;
}
