// The entries of archivace.so, the maker's backup and restore library.
// Strings are zero-terminated UTF-16.
#pragma once

extern "C" {
// Backs up the database file into a folder the user picks, starting in `folder` (or in the
// "Zalohy" folder beside the data folder when it is empty). On success `folder`, which holds
// `capacity` UTF-16 units including the terminator, receives the folder of the backup.
// `cancelled` is set when the user left the choice without picking a folder.
typedef bool (*ZalohujDBFn)(const char16_t *databaseFile, char16_t *folder, int capacity, bool *cancelled);
// Lets the user pick a backup in `folder` and restores it into `targetFolder` as
// `baseName` + ".fdb". True only when the restored database was opened and read.
typedef bool (*ObnovDBFn)(const char16_t *baseName, const char16_t *folder, const char16_t *targetFolder);

// The same for a database on a Firebird server, through the server's services manager:
// `server` is "host/port", `databasePath` the database's path on the server, `user` and
// `password` the login (the password is never shown or logged). The backup streams from the
// server into a folder of this computer, as ZalohujDB's does.
typedef bool (*ZalohujDBServerFn)(const char16_t *server, const char16_t *databasePath, const char16_t *user,
                                  const char16_t *password, char16_t *folder, int capacity, bool *cancelled);
// Lets the user pick a backup in `folder` (a folder of this computer) and restores it on the
// server in the place of the database. The old database stays as it was unless the restored
// one was read; another program attached to the database stops the restore.
typedef bool (*ObnovDBServerFn)(const char16_t *server, const char16_t *databasePath, const char16_t *user,
                                const char16_t *password, const char16_t *folder);

// Backs up the database without any dialog (before the program changes the book on its own,
// as an upgrade of its schema does) into `folder`, created when missing, under a name that
// carries `tag`: "hospodar_<tag>_<day>_<time>.fbk". `result`, which holds `capacity` UTF-16
// units including the terminator, receives the backup's path on success and the reason of
// the failure otherwise.
// The newest schema version the calling program knows: a restore of a backup made by a newer
// program (its `verze` above this) is refused before it replaces the database. 0: no check.
typedef void (*NastavVerziProgramuFn)(int verze);

typedef bool (*ZalohujDBTichoFn)(const char16_t *databaseFile, const char16_t *folder, const char16_t *tag,
                                 char16_t *result, int capacity);
// The same for a database on a server, the backup streamed into `folder` of this computer.
typedef bool (*ZalohujDBServerTichoFn)(const char16_t *server, const char16_t *databasePath, const char16_t *user,
                                       const char16_t *password, const char16_t *folder, const char16_t *tag,
                                       char16_t *result, int capacity);
}
