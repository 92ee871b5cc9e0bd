// A library preloaded into the fault tests (LD_PRELOAD): it passes every call through,
// and makes chosen calls fail only while the test asks for it through the environment.
//
//   TELVARNO_FAULT_LOCK=<errno name>    every fcntl lock call fails with that error
//                                       (ENOLCK, EOPNOTSUPP, ENOSYS, EINVAL, EDEADLK, EIO)
//   TELVARNO_FAULT_NOCREATE=<folder>    creating a new file in that folder fails with EACCES,
//                                       as in a folder whose permissions forbid new files;
//                                       files already there may still be opened and rewritten
#include <cerrno>
#include <cstdarg>
#include <cstdlib>
#include <cstring>
#include <dlfcn.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// Looks up the same symbol in the libraries loaded after this one; with the library preloaded,
// that is the C library's own function. The cast gives the result the wrapper's signature.
template <typename Fn>
Fn Next(const char *name)
{
    return reinterpret_cast<Fn>(dlsym(RTLD_NEXT, name));
}

int LockFailure()
{
    // The environment is read again on every lock call, so a test can set or unset the variable
    // between two calls and the next lock follows it at once.
    const char *name = std::getenv("TELVARNO_FAULT_LOCK");
    // Unset or empty means no failure; callers read the result 0 as "pass through" and any other
    // value as the errno to set.
    if (!name || !*name)
        return 0;
    // Built once, on the first call that reaches it; it maps each accepted name to its errno
    // value.
    static const struct {
        const char *name;
        int value;
    } errors[] = {{"ENOLCK", ENOLCK}, {"EOPNOTSUPP", EOPNOTSUPP}, {"ENOSYS", ENOSYS},
                  {"EINVAL", EINVAL}, {"EDEADLK", EDEADLK},       {"EIO", EIO}};
    // Names match exactly and case-sensitively: "ENOLCK" gives ENOLCK, while "enolck" or "EAGAIN"
    // finds no entry.
    for (const auto &e : errors)
        if (std::strcmp(e.name, name) == 0)
            return e.value;
    // An unknown name still makes locks fail, with EIO, so a set variable never lets a lock
    // through.
    return EIO;
}

bool IsLockCommand(int cmd)
{
    // Only the commands that set or clear a lock are failed. F_GETLK and all non-lock commands,
    // such as F_GETFD or F_SETFL, reach the real fcntl, so descriptor flags still work while locks
    // fail.
    switch (cmd) {
    case F_SETLK:
    case F_SETLKW:
#ifdef F_OFD_SETLK
    // The open file description lock commands exist only where the headers define them; elsewhere
    // the classic commands are the only ones failed.
    case F_OFD_SETLK:
    case F_OFD_SETLKW:
#endif
        return true;
    default:
        return false;
    }
}

// A new file would appear in the forbidden folder: an unnamed temporary file there, or a
// name that does not exist yet. Paths are compared as given, which is how the program
// names its files (absolute paths of the program folder).
bool ForbiddenCreation(int dirfd, const char *path, int flags)
{
    // Read on every open, like the lock variable, so a test can forbid creation for part of its
    // run only.
    const char *folder = std::getenv("TELVARNO_FAULT_NOCREATE");
    // Only absolute paths are judged; a relative path never fails. dirfd plays no part, so openat
    // with an absolute path is treated like open.
    if (!folder || !*folder || !path || path[0] != '/')
        return false;
    (void)dirfd;
    // n is the folder's length, used both for the prefix test and as the index of the character
    // that must follow the prefix.
    const size_t n = std::strlen(folder);
    // The prefix must end at a path boundary. With folder "/tmp/x", the paths "/tmp/x/a" and
    // "/tmp/x" match but "/tmp/xy/a" does not. The folder must be given without a trailing slash:
    // with "/tmp/x/", the character after the prefix in "/tmp/x/a" is 'a', and nothing matches.
    if (std::strncmp(path, folder, n) != 0 || (path[n] != '/' && path[n] != '\0'))
        return false;
#ifdef O_TMPFILE
    // O_TMPFILE shares its bits with O_DIRECTORY, so the whole mask is compared. A plain
    // O_DIRECTORY open of the folder is therefore not taken for a temporary file.
    if ((flags & O_TMPFILE) == O_TMPFILE)
        return true;
#endif
    // Without O_CREAT nothing new can appear, so existing files open normally, including for
    // truncation and rewriting.
    if (!(flags & O_CREAT))
        return false;
    struct stat st;
    // lstat is used so that a symlink counts as an existing name, even a dangling one. The call is
    // refused only when lstat reports ENOENT; any other lstat error lets it through.
    return ::lstat(path, &st) != 0 && errno == ENOENT;
}

// Reads the variadic mode only when the flags say the caller passed one. Otherwise 0 is forwarded,
// and the real call ignores it.
int Mode(int flags, va_list ap)
{
#ifdef O_TMPFILE
    // The same two cases in which open and openat take a mode argument: a new file with O_CREAT,
    // or an unnamed temporary file.
    if ((flags & O_CREAT) || (flags & O_TMPFILE) == O_TMPFILE)
#else
    if (flags & O_CREAT)
#endif
        return va_arg(ap, int);
    return 0;
}

} // namespace

extern "C" {

// Lets a test see that the library is loaded.
int telvarno_fault_shim_loaded = 1;

// The third argument is read as a single pointer-sized value whatever cmd is, and forwarded as
// such. A lock command that is to fail returns before the real function is ever looked up; the
// lookup is then done once per wrapper, by a function-local static.
#define TELVARNO_FCNTL(name)                                                                                 \
    int name(int fd, int cmd, ...)                                                                           \
    {                                                                                                        \
        va_list ap;                                                                                          \
        va_start(ap, cmd);                                                                                   \
        void *arg = va_arg(ap, void *);                                                                      \
        va_end(ap);                                                                                          \
        if (IsLockCommand(cmd)) {                                                                            \
            if (const int error = LockFailure()) {                                                           \
                errno = error;                                                                               \
                return -1;                                                                                   \
            }                                                                                                \
        }                                                                                                    \
        static auto next = Next<int (*)(int, int, ...)>(#name);                                              \
        return next(fd, cmd, arg);                                                                           \
    }
// Each name is wrapped separately and forwards to the C library's function of that same name, so
// code calling either entry point is caught.
TELVARNO_FCNTL(fcntl)
TELVARNO_FCNTL(fcntl64)
#undef TELVARNO_FCNTL

#define TELVARNO_OPEN(name)                                                                                  \
    int name(const char *path, int flags, ...)                                                               \
    {                                                                                                        \
        va_list ap;                                                                                          \
        va_start(ap, flags);                                                                                 \
        const int mode = Mode(flags, ap);                                                                    \
        va_end(ap);                                                                                          \
        if (ForbiddenCreation(AT_FDCWD, path, flags)) {                                                      \
            errno = EACCES;                                                                                  \
            return -1;                                                                                       \
        }                                                                                                    \
        static auto next = Next<int (*)(const char *, int, ...)>(#name);                                     \
        return next(path, flags, mode);                                                                      \
    }
TELVARNO_OPEN(open)
TELVARNO_OPEN(open64)
#undef TELVARNO_OPEN

#define TELVARNO_OPENAT(name)                                                                                \
    int name(int dirfd, const char *path, int flags, ...)                                                    \
    {                                                                                                        \
        va_list ap;                                                                                          \
        va_start(ap, flags);                                                                                 \
        const int mode = Mode(flags, ap);                                                                    \
        va_end(ap);                                                                                          \
        if (ForbiddenCreation(dirfd, path, flags)) {                                                         \
            errno = EACCES;                                                                                  \
            return -1;                                                                                       \
        }                                                                                                    \
        static auto next = Next<int (*)(int, const char *, int, ...)>(#name);                                \
        return next(dirfd, path, flags, mode);                                                               \
    }
TELVARNO_OPENAT(openat)
TELVARNO_OPENAT(openat64)
#undef TELVARNO_OPENAT

} // extern "C"
