// The configuration file in the working directory.
#include "game/config_file.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "tests/temp_directory.h"

namespace {

// Runs each test with the scratch directory as the working directory.
class ConfigFile : public testing::Test {
protected:
    // Loading and saving take no path, so the working directory decides which file they touch.
    void SetUp() override { std::filesystem::current_path(dir.Root()); }
    // Members are destroyed after TearDown, so the process has left the directory before dir goes.
    void TearDown() override { std::filesystem::current_path(previous); }

    const std::filesystem::path previous = std::filesystem::current_path();
    TempDirectory dir;
};

TEST_F(ConfigFile, SaveWritesTheValueFiveAndLoadReadsIt)
{
    // The longer old content shows that saving cuts the file to four bytes.
    dir.Write("zeqconfig.wbk", "a longer file that is cut");
    SaveConfigFile();
    // The explicit length keeps the zero bytes, which would otherwise end the string after the 5.
    EXPECT_EQ(dir.Read("zeqconfig.wbk"), std::string("\x05\x00\x00\x00", 4));
    EXPECT_EQ(LoadConfigFile(), 5);
}

TEST_F(ConfigFile, LoadTakesTheFirstFourBytesOfAnyFile)
{
    // The value is stored low byte first, so FE FF FF FF is -2; three bytes are too few for one.
    const struct {
        std::string bytes;
        std::optional<int32_t> value;
    } cases[] = {
        {std::string("\xFE\xFF\xFF\xFF" "trailing", 12), -2},
        {std::string("\x01\x02\x03", 3), std::nullopt},
        {"", std::nullopt},
    };
    for (const auto& c : cases) {
        dir.Write("zeqconfig.wbk", c.bytes);
        EXPECT_EQ(LoadConfigFile(), c.value) << c.bytes.size() << " bytes";
        EXPECT_EQ(dir.Read("zeqconfig.wbk"), c.bytes);
    }
}

TEST_F(ConfigFile, LoadWithoutAFileCreatesNothing)
{
    EXPECT_EQ(LoadConfigFile(), std::nullopt);
    EXPECT_FALSE(dir.Exists("zeqconfig.wbk"));
}

}  // namespace
