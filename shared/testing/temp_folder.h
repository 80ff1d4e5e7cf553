// A fresh folder for one test, removed with everything in it at the end.
#pragma once

#include <filesystem>
#include <string>
#include <string_view>

namespace sh3::testing {

class TempFolder {
public:
    TempFolder();
    ~TempFolder();
    TempFolder(const TempFolder&) = delete;
    TempFolder& operator=(const TempFolder&) = delete;

    // The folder as the programs hold it: ending in "\".
    std::string Logical() const;
    // The host path of a file or folder below it ("a\b" or "a/b").
    std::filesystem::path Host(std::string_view relative) const;

    // Writes bytes exactly, creating folders on the way.
    void Write(std::string_view relative, std::string_view bytes) const;
    // The file's bytes, or "<missing>" when there is no such file.
    std::string Read(std::string_view relative) const;
    bool Exists(std::string_view relative) const;
    void MakeFolder(std::string_view relative) const;

private:
    std::filesystem::path root_;
};

}  // namespace sh3::testing
