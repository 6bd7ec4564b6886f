/*
 * Hands a save file's path to the page's SkyrushFiles script, which does the copying.
 */
#include "app/web/BrowserStorage.hpp"

#include <emscripten.h>

namespace app {

void BrowserStorage::Keep(const std::filesystem::path& file) {
    const std::string path = file.string();
    EM_ASM({ SkyrushFiles.keep(UTF8ToString($0)); }, path.c_str());
}

}  // namespace app
