/*
 * Reads, writes, renames and removes files through system calls, and turns their errors into
 * FileError. A whole-file write goes through a Draft: the bytes are written and synced under a
 * temporary name beside the file, then moved into place, and the folder is synced last. The
 * draft's destructor removes the temporary name on success and failure alike;
 * RemoveUnfinishedWrites clears those that a killed process left. FolderLock stands apart and
 * holds a folder for as long as the object lives.
 */
#include "platform/io/files.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>

#include "platform/io/crypto.h"
#include "platform/scene/runtime.h"

namespace Norvane::Engine {
namespace {

using std::filesystem::path;

// The default for error is evaluated at the call, so call this straight after the system call that
// failed, before anything else can change errno.
[[noreturn]] void Fail(std::string_view action, const path& file, int error = errno) {
    throw FileError(fmt::format("cannot {} {}: {}", action, file.string(), std::generic_category().message(error)));
}

// Owns one file descriptor and closes it unless Release has handed it on. Opening does not throw:
// check IsOpen while errno is still fresh. O_CLOEXEC keeps the descriptor out of programs that
// this process starts.
class Descriptor {
public:
    Descriptor(const path& file, int flags, mode_t mode = 0666) : _value(open(file.c_str(), flags | O_CLOEXEC, mode)) {}
    Descriptor(const Descriptor&) = delete;
    ~Descriptor() {
        if (IsOpen()) close(_value);
    }

    bool IsOpen() const { return _value >= 0; }
    int Get() const { return _value; }
    int Release() { return std::exchange(_value, -1); }

    bool WriteAll(std::string_view bytes) const {
        // One write may take only part of the bytes, so the loop goes on with the rest; a call
        // interrupted by a signal is repeated.
        while (!bytes.empty()) {
            const ssize_t written = write(_value, bytes.data(), bytes.size());
            if (written < 0 && errno != EINTR) return false;
            if (written > 0) bytes.remove_prefix(written);
        }
        return true;
    }

private:
    int _value;
};

void CreateFolders(const path& folder) {
    std::error_code error;
    std::filesystem::create_directories(folder, error);
    if (error) Fail("create the folder", folder, error.value());
}

// A bare name such as "log.txt" has no parent, and an empty path can be neither created nor
// opened, so "." stands in.
path FolderOf(const path& file) {
    return file.has_parent_path() ? file.parent_path() : ".";
}

// Without a current runtime, or with no failsWrite set, writes go ahead as usual.
bool IsWriteMadeToFail(const path& file) {
    Runtime* runtime = Runtime::TryCurrent();
    if (!runtime) return false;
    const auto& failsWrite = runtime->Module<FileFaults>().failsWrite;
    return failsWrite && failsWrite(file);
}

/// The new bytes of a file, on disk beside it until they are moved into its place.
class Draft {
public:
    // Four random bytes give eight hex digits, as in "a.json.1a2b3c4d.tmp"; RemoveUnfinishedWrites
    // looks for this very form, so change both together. Being in the same folder keeps the later
    // rename within one file system.
    explicit Draft(const path& file)
        : _file(file), _draft(file.string() + "." + ToHex(SecureRandomBytes(4)) + ".tmp") {}
    Draft(const Draft&) = delete;
    // After a rename the name is gone and this does nothing. After a hard link it removes the
    // second name, and after a failure the partial file.
    ~Draft() { unlink(_draft.c_str()); }

    void Write(std::string_view bytes, FileAccess access) const {
        CreateFolders(FolderOf(_file));
        // O_EXCL refuses a name that is already taken. The owner-only mode is set at creation, so
        // there is no moment at which others could open the file.
        const Descriptor draft(_draft, O_WRONLY | O_CREAT | O_EXCL, access == FileAccess::OwnerOnly ? 0600 : 0666);
        if (!draft.IsOpen()) Fail("write", _file);
        if (IsWriteMadeToFail(_file)) {
            draft.WriteAll(bytes.substr(0, bytes.size() / 2));
            Fail("write", _file, ENOSPC);
        }
        // The bytes must reach the disk before the rename; otherwise a power cut could leave the
        // final name on a file without its contents.
        if (!draft.WriteAll(bytes) || fsync(draft.Get()) != 0) Fail("write", _file);
    }

    // The file becomes the draft itself, so its permissions come from the access given to Write
    // and not from the file it replaces.
    void Replace() const {
        if (rename(_draft.c_str(), _file.c_str()) != 0) Fail("replace", _file);
        SyncFolder();
    }

    bool PlaceIfAbsent() const {
        if (renameat2(AT_FDCWD, _draft.c_str(), AT_FDCWD, _file.c_str(), RENAME_NOREPLACE) != 0) {
            // File systems that lack the flag refuse it; a hard link is as exclusive.
            const bool linked = errno == EINVAL && link(_draft.c_str(), _file.c_str()) == 0;
            // Here errno comes from the link if that was tried, else from the rename; either one
            // reports an existing file as EEXIST.
            if (!linked && errno == EEXIST) return false;
            if (!linked) Fail("create", _file);
        }
        SyncFolder();
        return true;
    }

private:
    // The new file is in place by now, so a folder that cannot be synced is no failure of the write.
    void SyncFolder() const {
        // The new name is an entry in the folder, and syncing the file alone does not save that
        // entry.
        const Descriptor folder(FolderOf(_file), O_RDONLY | O_DIRECTORY);
        if (folder.IsOpen()) fsync(folder.Get());
    }

    path _file, _draft;
};

}  // namespace

std::optional<std::string> TryReadFile(const path& file) {
    const Descriptor source(file, O_RDONLY);
    if (!source.IsOpen()) {
        // ENOTDIR means that a parent in the path is itself a file, so this file cannot exist
        // either.
        if (errno == ENOENT || errno == ENOTDIR) return std::nullopt;
        Fail("read", file);
    }
    std::string bytes;
    char block[16384];
    // Only 0 ends the loop. An interrupted read gives -1, passes both tests below and is tried
    // again.
    while (const ssize_t count = read(source.Get(), block, sizeof block)) {
        if (count < 0 && errno != EINTR) Fail("read", file);
        if (count > 0) bytes.append(block, count);
    }
    return bytes;
}

std::string ReadFile(const path& file) {
    std::optional<std::string> bytes = TryReadFile(file);
    if (!bytes) Fail("read", file, ENOENT);
    return std::move(*bytes);
}

void WriteFileAtomically(const path& file, std::string_view bytes, FileAccess access) {
    const Draft draft(file);
    draft.Write(bytes, access);
    draft.Replace();
}

// There is no check beforehand: the final move decides, so two processes cannot both get true. The
// draft is written in full even when the answer is false.
bool CreateFileAtomically(const path& file, std::string_view bytes, FileAccess access) {
    const Draft draft(file);
    draft.Write(bytes, access);
    return draft.PlaceIfAbsent();
}

void AppendToFile(const path& file, std::string_view bytes) {
    CreateFolders(FolderOf(file));
    // Unlike in a draft, a failure asked for by a test leaves no bytes behind here.
    if (IsWriteMadeToFail(file)) Fail("write", file, ENOSPC);
    const Descriptor target(file, O_WRONLY | O_CREAT | O_APPEND);
    if (!target.IsOpen() || !target.WriteAll(bytes)) Fail("write", file);
}

std::optional<std::filesystem::path> SetFileAside(const std::filesystem::path& file) {
    std::error_code error;
    std::filesystem::path aside;
    // The empty path makes the body run first; with "a.damaged-1" and "a.damaged-2" present it
    // stops at "a.damaged-3".
    for (int number = 1; aside.empty() || std::filesystem::exists(aside, error); ++number) {
        aside = file.string() + ".damaged-" + std::to_string(number);
    }
    // If the check itself fails, the rename below is still tried and reports the reason.
    if (!std::filesystem::exists(file, error) && !error) return std::nullopt;
    std::filesystem::rename(file, aside, error);
    if (error) throw FileError("Cannot rename " + file.string() + ": " + error.message());
    return aside;
}

bool RemoveFile(const path& file) {
    if (unlink(file.c_str()) == 0) return true;
    if (errno != ENOENT) Fail("remove", file);
    return false;
}

int RemoveUnfinishedWrites(const path& file) {
    constexpr std::size_t kHexDigits = 8;
    const std::string prefix = file.filename().string() + ".", suffix = ".tmp";
    std::error_code error;
    int removed = 0;
    for (std::filesystem::directory_iterator entry(FolderOf(file), error), end; !error && entry != end;
         entry.increment(error)) {
        const std::string name = entry->path().filename().string();
        // The exact length comes first, so the substr below is in range. "a.json.settings.tmp"
        // passes this test but is kept, as its eight characters are not all hex digits.
        if (name.size() != prefix.size() + kHexDigits + suffix.size() || !name.starts_with(prefix) ||
            !name.ends_with(suffix)) {
            continue;
        }
        const std::string_view digits = std::string_view(name).substr(prefix.size(), kHexDigits);
        if (!std::ranges::all_of(digits, [](char c) { return std::isxdigit(static_cast<unsigned char>(c)); })) continue;
        std::error_code ignored;
        if (entry->is_regular_file(ignored) && std::filesystem::remove(entry->path(), ignored)) ++removed;
    }
    return removed;
}

bool IsPlainFileName(std::string_view name) {
    // The parameter is unsigned so that UTF-8 bytes from 0x80 up do not turn negative and count as
    // control codes.
    const auto isForbidden = [](unsigned char c) { return c == '/' || c == '\\' || c < ' '; };
    return !name.empty() && name != "." && name != ".." && std::ranges::none_of(name, isForbidden);
}

path DefaultDataFolder(std::string_view name) {
    // A variable that is set but empty counts as unset.
    if (const char* data = std::getenv("XDG_DATA_HOME"); data && *data) return path(data) / name;
    if (const char* home = std::getenv("HOME"); home && *home) return path(home) / ".local/share" / name;
    throw FileError("neither XDG_DATA_HOME nor HOME is set: name a data folder");
}

FolderLock::FolderLock(const path& folder) {
    CreateFolders(folder);
    Descriptor locked(folder, O_RDONLY | O_DIRECTORY);
    // A folder opens for reading even where it cannot be written to, hence the separate check.
    if (!locked.IsOpen() || access(folder.c_str(), W_OK) != 0) Fail("use the folder", folder);
    // LOCK_NB makes a taken lock fail at once instead of waiting. The lock binds only programs
    // that also ask for it.
    if (flock(locked.Get(), LOCK_EX | LOCK_NB) != 0) {
        if (errno == EWOULDBLOCK) throw FileError(fmt::format("{} is in use by another program", folder.string()));
        Fail("lock the folder", folder);
    }
    // Until this line the local descriptor owns the folder, because the destructor of FolderLock
    // does not run when its constructor throws.
    _descriptor = locked.Release();
}

FolderLock::~FolderLock() {
    close(_descriptor);
}

}  // namespace Norvane::Engine
