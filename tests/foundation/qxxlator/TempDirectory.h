#pragma once

#include <filesystem>
#include <fstream>
#include <string>

#include <gtest/gtest.h>

namespace qxxlator::test {

// A directory of its own for one test, removed with everything in it at the end.
class TempDirectory {
public:
    TempDirectory() {
        std::string pattern = (std::filesystem::temp_directory_path() / "qxxlator-XXXXXX").string();
        if (!::mkdtemp(pattern.data()))
            ADD_FAILURE() << "mkdtemp failed";
        path_ = pattern;
    }
    ~TempDirectory() {
        std::error_code ignored;
        std::filesystem::remove_all(path_, ignored);
    }
    TempDirectory(const TempDirectory&) = delete;
    TempDirectory& operator=(const TempDirectory&) = delete;

    const std::filesystem::path& path() const { return path_; }
    std::string operator/(const std::string& relative) const { return (path_ / relative).string(); }

    // Writes a file (creating its directories) and answers its path.
    std::string write(const std::string& relative, const std::string& content) const {
        const std::filesystem::path file = path_ / relative;
        std::filesystem::create_directories(file.parent_path());
        std::ofstream(file, std::ios::binary) << content;
        return file.string();
    }

private:
    std::filesystem::path path_;
};

// An explanation file describing each (code text, description) pair.
inline std::string explanationFile(std::initializer_list<std::pair<const char*, const char*>> sections) {
    std::string text = "<?xml version=\"1.0\">\n<qxdocument>\n";
    for (const auto& [code, description] : sections)
        text += std::string("<qxerror code=\"") + code + "\">\n" + description + "\n</qxerror>\n";
    return text + "</qxdocument>\n";
}

}  // namespace qxxlator::test
