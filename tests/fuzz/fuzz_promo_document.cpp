// The promotion server's list as the promotion reads it: any text, from the server or from the
// store where the last download is kept.
#include "FuzzFolder.hpp"
#include "host/core/Log.hpp"
#include "services/PromoDocument.hpp"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    host::Log log;
    log.SetSink(nullptr);
    game::PromoDocument doc = game::PromoDocument::Read(fuzz::Bytes(data, size), "com.skyrush.game", log);
    for (const game::PromoDocument::Entry& entry : doc.entries)
        if (!game::PromoDocument::IsValidId(entry.id)) __builtin_trap();  // a kept id is always safe
    return 0;
}
