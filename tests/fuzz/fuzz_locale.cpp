// Locale term tables (CSV).
#include "FuzzFolder.hpp"
#include "host/core/Log.hpp"
#include "host/platform/TermTable.hpp"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    host::Log log;
    log.SetSink(nullptr);
    host::TermTable table;
    table.Parse(fuzz::Bytes(data, size), "fuzz.csv", log);
    // The result is dropped, since the lookup just has to cope with whatever table the parse left
    // behind.
    table.Find("PAUSE", "en");
    return 0;
}
