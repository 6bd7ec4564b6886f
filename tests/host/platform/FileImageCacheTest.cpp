/*
 * Checks a cache that stores PNG bytes on disk under file names hashed from the keys. One test
 * feeds it awkward keys and compares the hashed names with the files that appear; the other takes
 * a single key through absent, refused, saved and damaged.
 */
#include "host/platform/FileImageCache.hpp"

#include "TempFolder.hpp"
#include "host/core/Log.hpp"

#include <gtest/gtest.h>

#include <regex>
#include <set>

namespace {

// The eight-byte PNG signature, then the length 13 and the type of an IHDR chunk: enough for Save
// to accept, though not a whole image.
const std::vector<std::uint8_t> kPng = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n', 0, 0, 0, 13, 'I', 'H', 'D', 'R'};

TEST(FileImageCache, FileNamesAreHashesTheCacheMakesItself) {
    EXPECT_EQ(host::FileImageCache::FileName(""), "cbf29ce484222325.png");  // the FNV-1a offset basis
    // One hashing round: the offset basis xor 0x61, times the 64-bit FNV prime.
    EXPECT_EQ(host::FileImageCache::FileName("a"), "af63dc4c8601ec8c.png");

    const std::vector<std::string> keys = {"../../etc/passwd", "/absolute/path.png", "a/b", "promo 1", "promo 2",
                                           "https://example.org/p.png?x=1", std::string("nul\0key", 7), ".."};
    const std::regex pattern("[0-9a-f]{16}\\.png");
    std::set<std::string> names;
    for (const std::string& key : keys) {
        std::string name = host::FileImageCache::FileName(key);
        EXPECT_TRUE(std::regex_match(name, pattern)) << name;
        names.insert(name);
    }
    // A set drops repeats, so equal sizes mean no two of the eight keys share a name.
    EXPECT_EQ(names.size(), keys.size());

    test::TempFolder folder;
    host::Log log;
    host::FileImageCache cache(folder / "images", log);
    for (const std::string& key : keys) ASSERT_TRUE(cache.Save(key, kPng));
    // Every file landed directly in the cache folder, and nowhere else.
    std::set<std::string> written;
    // The walk starts one level above images, so a file that slipped out by one level would show
    // up.
    for (const auto& entry : std::filesystem::recursive_directory_iterator(folder.path()))
        if (entry.is_regular_file()) written.insert(entry.path().lexically_relative(folder.path()).string());
    std::set<std::string> expected;
    for (const std::string& name : names) expected.insert("images/" + name);
    EXPECT_EQ(written, expected);
}

TEST(FileImageCache, SavesAndLoadsPngBytesOnly) {
    test::TempFolder folder;
    host::Log log;
    log.Capture();
    host::FileImageCache cache(folder / "images", log);
    std::vector<std::uint8_t> bytes;

    EXPECT_FALSE(cache.Exists("promo"));
    EXPECT_FALSE(cache.Load("promo", bytes));
    // Ten bytes, longer than the PNG signature, so the refusal rests on content and not on length.
    EXPECT_FALSE(cache.Save("promo", {'G', 'I', 'F', '8', '9', 'a', 0, 0, 0, 0}));
    EXPECT_TRUE(log.Contains("not a PNG"));
    EXPECT_FALSE(cache.Exists("promo"));

    ASSERT_TRUE(cache.Save("promo", kPng));
    EXPECT_TRUE(cache.Exists("promo"));
    ASSERT_TRUE(cache.Load("promo", bytes));
    EXPECT_EQ(bytes, kPng);

    // A damaged file on disk is not handed out.
    test::TempFolder::WriteFile(cache.PathOf("promo"), "truncated");
    log.Clear();
    EXPECT_FALSE(cache.Load("promo", bytes));
    // The vector still held the PNG from the load above; a failed load must empty it.
    EXPECT_TRUE(bytes.empty());
    EXPECT_TRUE(log.Contains("is not a PNG"));
}

}  // namespace
