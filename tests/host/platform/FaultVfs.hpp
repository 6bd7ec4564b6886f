#pragma once
// A SQLite file layer for tests that passes everything to the system's own and fails on
// demand, the way a full disk, a file without permission, a read-only file or a failing disk
// fails: tests give its name to SqliteKeyValueStore.
#include <sqlite3.h>

#include <cstring>

namespace test {

class FaultVfs {
public:
    static constexpr const char* kName = "skyrush-faults";

    // What to fail; everything is off after Reset().
    struct Faults {
        int openError = 0;    // result of opening the main database file (SQLITE_CANTOPEN, ...)
        int systemError = 0;  // the errno reported with it
        bool readOnly = false;  // the main database opens read-only, as a file without write permission
        int writeError = 0;   // result of every write to any file (SQLITE_FULL, SQLITE_IOERR_WRITE, ...)
        int readError = 0;    // result of every read of the main database
    };

    // Registers the layer once; returns the faults it applies now.
    static Faults& faults() {
        static Faults current;
        static bool registered = Register();
        (void)registered;
        return current;
    }
    static void Reset() { faults() = Faults{}; }

private:
    struct File {
        sqlite3_file base;
        bool mainDatabase;
        sqlite3_file* real() { return reinterpret_cast<sqlite3_file*>(this + 1); }
    };

    static sqlite3_vfs& Real() { return *sqlite3_vfs_find(nullptr); }
    static File& Of(sqlite3_file* f) { return *reinterpret_cast<File*>(f); }
    static sqlite3_file* R(sqlite3_file* f) { return Of(f).real(); }

    static int Close(sqlite3_file* f) { return R(f)->pMethods->xClose(R(f)); }
    static int Read(sqlite3_file* f, void* out, int n, sqlite3_int64 at) {
        if (Of(f).mainDatabase && faults().readError) return faults().readError;
        return R(f)->pMethods->xRead(R(f), out, n, at);
    }
    static int Write(sqlite3_file* f, const void* in, int n, sqlite3_int64 at) {
        if (faults().writeError) return faults().writeError;
        return R(f)->pMethods->xWrite(R(f), in, n, at);
    }
    static int Truncate(sqlite3_file* f, sqlite3_int64 size) { return R(f)->pMethods->xTruncate(R(f), size); }
    static int Sync(sqlite3_file* f, int flags) { return R(f)->pMethods->xSync(R(f), flags); }
    static int FileSize(sqlite3_file* f, sqlite3_int64* size) { return R(f)->pMethods->xFileSize(R(f), size); }
    static int Lock(sqlite3_file* f, int level) { return R(f)->pMethods->xLock(R(f), level); }
    static int Unlock(sqlite3_file* f, int level) { return R(f)->pMethods->xUnlock(R(f), level); }
    static int CheckReserved(sqlite3_file* f, int* out) { return R(f)->pMethods->xCheckReservedLock(R(f), out); }
    static int Control(sqlite3_file* f, int op, void* arg) { return R(f)->pMethods->xFileControl(R(f), op, arg); }
    static int SectorSize(sqlite3_file* f) { return R(f)->pMethods->xSectorSize(R(f)); }
    static int Device(sqlite3_file* f) { return R(f)->pMethods->xDeviceCharacteristics(R(f)); }
    static int ShmMap(sqlite3_file* f, int page, int size, int extend, void volatile** out) {
        return R(f)->pMethods->xShmMap(R(f), page, size, extend, out);
    }
    static int ShmLock(sqlite3_file* f, int offset, int n, int flags) {
        return R(f)->pMethods->xShmLock(R(f), offset, n, flags);
    }
    static void ShmBarrier(sqlite3_file* f) { R(f)->pMethods->xShmBarrier(R(f)); }
    static int ShmUnmap(sqlite3_file* f, int remove) { return R(f)->pMethods->xShmUnmap(R(f), remove); }

    static const sqlite3_io_methods& Methods() {
        // Version 2: shared memory for WAL, no memory-mapped reads (the file falls back to xRead).
        static const sqlite3_io_methods methods = {2,         Close,       Read,      Write,      Truncate,
                                                   Sync,      FileSize,    Lock,      Unlock,     CheckReserved,
                                                   Control,   SectorSize,  Device,    ShmMap,     ShmLock,
                                                   ShmBarrier, ShmUnmap,   nullptr,   nullptr};
        return methods;
    }

    static int Open(sqlite3_vfs*, sqlite3_filename name, sqlite3_file* f, int flags, int* outFlags) {
        File& file = Of(f);
        file.base.pMethods = nullptr;
        file.mainDatabase = (flags & SQLITE_OPEN_MAIN_DB) != 0;
        if (file.mainDatabase && faults().openError) return faults().openError;
        if (file.mainDatabase && faults().readOnly)
            flags = (flags & ~(SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE)) | SQLITE_OPEN_READONLY;
        int rc = Real().xOpen(&Real(), name, file.real(), flags, outFlags);
        if (rc == SQLITE_OK) {
            file.base.pMethods = &Methods();
            if (outFlags && file.mainDatabase && faults().readOnly) *outFlags = flags;
        }
        return rc;
    }
    static int Delete(sqlite3_vfs*, const char* name, int sync) { return Real().xDelete(&Real(), name, sync); }
    static int Access(sqlite3_vfs*, const char* name, int flags, int* out) {
        return Real().xAccess(&Real(), name, flags, out);
    }
    static int FullPath(sqlite3_vfs*, const char* name, int n, char* out) {
        return Real().xFullPathname(&Real(), name, n, out);
    }
    static int Randomness(sqlite3_vfs*, int n, char* out) { return Real().xRandomness(&Real(), n, out); }
    static int Sleep(sqlite3_vfs*, int micro) { return Real().xSleep(&Real(), micro); }
    static int CurrentTime(sqlite3_vfs*, double* out) { return Real().xCurrentTime(&Real(), out); }
    static int LastError(sqlite3_vfs*, int, char*) { return faults().systemError; }
    static int CurrentTimeInt64(sqlite3_vfs*, sqlite3_int64* out) {
        return Real().xCurrentTimeInt64(&Real(), out);
    }

    static bool Register() {
        static sqlite3_vfs vfs;
        std::memset(&vfs, 0, sizeof vfs);
        vfs.iVersion = 2;
        vfs.szOsFile = static_cast<int>(sizeof(File)) + Real().szOsFile;
        vfs.mxPathname = Real().mxPathname;
        vfs.zName = kName;
        vfs.xOpen = Open;
        vfs.xDelete = Delete;
        vfs.xAccess = Access;
        vfs.xFullPathname = FullPath;
        vfs.xRandomness = Randomness;
        vfs.xSleep = Sleep;
        vfs.xCurrentTime = CurrentTime;
        vfs.xGetLastError = LastError;
        vfs.xCurrentTimeInt64 = CurrentTimeInt64;
        return sqlite3_vfs_register(&vfs, 0) == SQLITE_OK;
    }
};

}  // namespace test
