/* The few Windows calls a simulation harness makes, for Linux: CreateFile opens a mailslot (a Unix datagram
   socket in the user's private folder, see windows.c), WriteFile sends one message, CloseHandle closes it,
   and MessageBox writes one line on standard error. Nothing else of Windows is here. */
#ifndef VANDOR_HARNESS_WINDOWS_H
#define VANDOR_HARNESS_WINDOWS_H

#include <stddef.h>
#include <stdint.h>
#include <string.h>

typedef unsigned int DWORD;
typedef void *HANDLE;

#define INVALID_HANDLE_VALUE ((HANDLE)(intptr_t)-1)
#define GENERIC_WRITE 0x40000000u
#define FILE_SHARE_READ 0x00000001u
#define OPEN_EXISTING 3u
#define FILE_ATTRIBUTE_NORMAL 0x00000080u
#define MB_OK 0u

HANDLE CreateFileA(const char *name, DWORD access, DWORD share, void *security, DWORD disposition,
                   DWORD attributes, HANDLE templateFile);
int WriteFile(HANDLE handle, const void *data, DWORD size, DWORD *written, void *overlapped);
int CloseHandle(HANDLE handle);
int MessageBoxA(void *owner, const char *text, const char *caption, unsigned int type);

#define CreateFile CreateFileA
#define MessageBox MessageBoxA

#endif
