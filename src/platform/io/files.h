// Files of the persistent-data folder. Bytes travel as std::string.
#pragma once

#include <filesystem>
#include <functional>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>

namespace Norvane::Engine {

/// The text names the file and the system's reason.
class FileError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

enum class FileAccess { Ordinary, OwnerOnly };

/// Nothing when there is no such file; throws `FileError` when there is one that cannot be read.
std::optional<std::string> TryReadFile(const std::filesystem::path& file);
/// Throws `FileError`.
std::string ReadFile(const std::filesystem::path& file);

/// Replaces the file, creating its folders, so that a crash or a power cut leaves the old bytes or the new.
/// Throws `FileError`, and then leaves the old file as it was.
void WriteFileAtomically(const std::filesystem::path& file, std::string_view bytes,
                         FileAccess access = FileAccess::Ordinary);
/// As `WriteFileAtomically`, but false when the file exists, even if another process has only just made it.
bool CreateFileAtomically(const std::filesystem::path& file, std::string_view bytes,
                          FileAccess access = FileAccess::Ordinary);
/// Not atomic: for logs. Creates the file and its folders. Throws `FileError`.
void AppendToFile(const std::filesystem::path& file, std::string_view bytes);
/// Renames the file to the first free "<name>.damaged-N"; nothing when there is none. Throws `FileError`.
std::optional<std::filesystem::path> SetFileAside(const std::filesystem::path& file);
/// False when there was none. Throws `FileError`.
bool RemoveFile(const std::filesystem::path& file);
/// Removes what a write of the file that was cut short left beside it. Only for a file that no other process writes
/// at the time. Gives how many were removed; never throws.
int RemoveUnfinishedWrites(const std::filesystem::path& file);

/// True for one path element that stays in its folder: not empty, "." or "..", and without slashes or control codes.
bool IsPlainFileName(std::string_view name);

/// An engine module through which a test makes writes fail as on a full disk, half-way through the bytes:
/// `GetModule<FileFaults>().failsWrite = [](auto& file) { return file.filename() == "LocalSave.json"; };`
struct FileFaults {
    std::function<bool(const std::filesystem::path& file)> failsWrite;
};

/// "$XDG_DATA_HOME/<name>", or its default under the home folder. Throws `FileError` when neither is known.
std::filesystem::path DefaultDataFolder(std::string_view name);

/// Keeps a second program off a folder, which it creates. The lock ends with this object or with the process.
class FolderLock {
public:
    /// Throws `FileError` when the folder is unusable or locked already.
    explicit FolderLock(const std::filesystem::path& folder);
    FolderLock(const FolderLock&) = delete;
    ~FolderLock();

private:
    int _descriptor;
};

}  // namespace Norvane::Engine
