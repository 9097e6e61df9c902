/* The Windows calls of windows.h for a simulation harness. The mailslot \\.\mailslot\a\b is the Unix
   datagram socket <folder>/mailslot.a.b, the folder being $XDG_RUNTIME_DIR, else the one that
   $VANDOR_MAILSLOT_FOLDER names (the GUI hands it on when it made a folder in /tmp), and only when that
   folder belongs to the user and no one else may enter it. The GUI's reader (platform/
   Mailslot.cpp) computes the same path; the two must stay in step. */
#define _GNU_SOURCE
#include "windows.h"

#include <errno.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

static const char mailslotPrefix[] = "\\\\.\\mailslot\\";

static int startsWithNoCase(const char *text, const char *start)
{
    for (; *start; ++text, ++start) {
        char c = *text;
        if (c >= 'A' && c <= 'Z')
            c = (char)(c - 'A' + 'a');
        if (c != *start)
            return 0;
    }
    return 1;
}

/* Fills `path` with the endpoint of a mailslot name; 0 when there is none. */
static int endpointPath(const char *name, char *path, size_t size)
{
    const char *runtime = getenv("XDG_RUNTIME_DIR");
    const char *given = getenv("VANDOR_MAILSLOT_FOLDER");
    char folder[sizeof(((struct sockaddr_un *)0)->sun_path)];
    struct stat info;
    size_t length;
    const char *c;

    if (!name || !startsWithNoCase(name, mailslotPrefix) || name[sizeof mailslotPrefix - 1] == '\0')
        return 0;
    if (runtime && runtime[0] == '/')
        length = (size_t)snprintf(folder, sizeof folder, "%s", runtime);
    else if (given && given[0] == '/')
        length = (size_t)snprintf(folder, sizeof folder, "%s", given);
    else
        return 0;
    if (length >= sizeof folder)
        return 0;
    if (lstat(folder, &info) != 0 || !S_ISDIR(info.st_mode) || info.st_uid != geteuid() ||
        (info.st_mode & 077) != 0)
        return 0;
    length = (size_t)snprintf(path, size, "%s/mailslot.", folder);
    for (c = name + sizeof mailslotPrefix - 1; *c && length + 1 < size; ++c) {
        char out = *c;
        if (out == '\\')
            out = '.';
        else if (out >= 'A' && out <= 'Z')
            out = (char)(out - 'A' + 'a');
        else if (!((out >= 'a' && out <= 'z') || (out >= '0' && out <= '9') || out == '_' || out == '-'))
            out = '_';
        path[length++] = out;
    }
    if (*c)
        return 0;
    path[length] = '\0';
    return 1;
}

HANDLE CreateFileA(const char *name, DWORD access, DWORD share, void *security, DWORD disposition,
                   DWORD attributes, HANDLE templateFile)
{
    struct sockaddr_un address;
    int fd;

    (void)access;
    (void)share;
    (void)security;
    (void)disposition;
    (void)attributes;
    (void)templateFile;
    memset(&address, 0, sizeof address);
    address.sun_family = AF_UNIX;
    if (!endpointPath(name, address.sun_path, sizeof address.sun_path))
        return INVALID_HANDLE_VALUE;
    fd = socket(AF_UNIX, SOCK_DGRAM | SOCK_CLOEXEC, 0);
    if (fd < 0)
        return INVALID_HANDLE_VALUE;
    if (connect(fd, (struct sockaddr *)&address, sizeof address) != 0) {
        close(fd);
        return INVALID_HANDLE_VALUE;
    }
    return (HANDLE)(intptr_t)(fd + 1); /* never 0, never INVALID_HANDLE_VALUE */
}

int WriteFile(HANDLE handle, const void *data, DWORD size, DWORD *written, void *overlapped)
{
    intptr_t fd = (intptr_t)handle - 1;
    ssize_t sent;

    (void)overlapped;
    if (written)
        *written = 0;
    if (handle == INVALID_HANDLE_VALUE || fd < 0)
        return 0;
    do
        sent = send((int)fd, data, size, MSG_NOSIGNAL);
    while (sent < 0 && errno == EINTR);
    if (sent < 0)
        return 0;
    if (written)
        *written = (DWORD)sent;
    return (size_t)sent == size;
}

int CloseHandle(HANDLE handle)
{
    intptr_t fd = (intptr_t)handle - 1;
    if (handle == INVALID_HANDLE_VALUE || fd < 0)
        return 0;
    return close((int)fd) == 0;
}

int MessageBoxA(void *owner, const char *text, const char *caption, unsigned int type)
{
    (void)owner;
    (void)type;
    fprintf(stderr, "%s: %s\n", caption ? caption : "", text ? text : "");
    return 1; /* IDOK */
}
