/*
 * Gives tests a private folder on disk, plus reading and writing of whole files. The folder lives
 * exactly as long as its TempFolder object, so paths below it must not be used afterwards.
 */
#pragma once
// A fresh folder under the system's temporary folder, removed with everything in it at the end.

#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

namespace testing_support {

class TempFolder {
public:
    TempFolder() {
        // mkdtemp fills in the XXXXXX in place and so needs a writable string. On failure it
        // returns null and _path stays empty.
        std::string pattern = (std::filesystem::temp_directory_path() / "guestlist-test-XXXXXX").string();
        char* made = mkdtemp(pattern.data());
        if (made) _path = made;
    }
    ~TempFolder() {
        std::error_code ec;
        if (!_path.empty()) std::filesystem::remove_all(_path, ec);
    }
    // A copy would delete the same folder while the other object still used it.
    TempFolder(const TempFolder&) = delete;
    TempFolder& operator=(const TempFolder&) = delete;
    const std::filesystem::path& Path() const { return _path; }

private:
    std::filesystem::path _path;
};

// A file that cannot be opened gives an empty string, just like an empty file.
inline std::string ReadFileText(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    std::ostringstream out;
    out << in.rdbuf();
    return out.str();
}

inline void WriteFileText(const std::filesystem::path& file, const std::string& text) {
    std::ofstream out(file, std::ios::binary | std::ios::trunc);
    out << text;
}

}  // namespace testing_support
