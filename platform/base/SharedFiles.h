#pragma once
// Files opened from a place other accounts may write in (a package's folder, the folder beside a program, a log's
// folder): another account may have put a link, a FIFO, a device or a file of his at the name. Every such open
// goes through OpenSharedFile: it never waits (for a FIFO's other end), never follows a link at the name, and
// keeps what it opened only when it is a plain file of the user's own.
#include <filesystem>
#include <optional>
#include <string>

namespace platform {

// Opens `path` for reading as the system finds it (links followed, whoever owns the file: an installed data file
// may be another account's) without ever waiting: a FIFO, a device, a socket or a folder at the name is refused at
// once. Returns the descriptor (blocking, as any other), to be closed by the caller; -1 when it cannot be opened,
// with errno: EPERM for anything but a plain file, else the system's reason. Every reader of a file by name
// (FileReader, ReadFileBytes, a copy's source) opens through it.
int OpenPlainFile(const std::filesystem::path& path);

// Opens `path` with `flags` (O_RDONLY, O_RDWR | O_APPEND, with O_CREAT and `mode` for a file that may be made) and
// returns the descriptor, to be closed by the caller. -1 when it cannot be opened, with errno: ELOOP for a link at
// the name, EPERM for anything but a plain file of this account's own, else the system's reason.
int OpenSharedFile(const std::filesystem::path& path, int flags, unsigned mode = 0);

// Why OpenSharedFile or OpenPlainFile failed with `error`, for a message ("it is a link", "it is not a plain file of your own").
std::string SharedFileRefusal(int error);

// The whole text of `path`, opened by OpenSharedFile for reading; nullopt when it cannot be opened or read (errno
// says why).
std::optional<std::string> ReadSharedFile(const std::filesystem::path& path);

}  // namespace platform
