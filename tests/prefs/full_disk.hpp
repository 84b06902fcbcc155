// A disk that fills up on demand, for the store's tests: an SQLite file system over the real
// one whose writes fail with SQLITE_FULL while `full` is set, and whose shared-memory files
// cannot grow then, as on a disk with no free block left. It runs unprivileged, unlike a small
// mounted file system.
#pragma once
#include <sqlite3.h>
#include <sys/stat.h>

#include <atomic>
#include <cstring>
#include <string>

namespace bw::testing {

class FullDisk {
 public:
  // Becomes SQLite's default file system until destroyed.
  FullDisk() {
    real_ = sqlite3_vfs_find(nullptr);
    vfs_ = *real_;
    vfs_.zName = "bw-full-disk";
    vfs_.szOsFile = static_cast<int>(sizeof(File)) + real_->szOsFile;
    vfs_.pAppData = this;
    vfs_.xOpen = &FullDisk::open;
    sqlite3_vfs_register(&vfs_, 1);
  }
  ~FullDisk() { sqlite3_vfs_unregister(&vfs_); }
  FullDisk(const FullDisk&) = delete;
  FullDisk& operator=(const FullDisk&) = delete;

  std::atomic<bool> full{false};
  std::atomic<int> refused{0};  // writes refused so far

 private:
  struct File {
    sqlite3_file base;
    FullDisk* disk;
    std::string shm;  // the shared-memory file of a main database file
    sqlite3_file* real() { return reinterpret_cast<sqlite3_file*>(this + 1); }
  };
  static File* of(sqlite3_file* f) { return reinterpret_cast<File*>(f); }

  static int open(sqlite3_vfs* vfs, const char* name, sqlite3_file* file, int flags, int* out_flags) {
    auto* disk = static_cast<FullDisk*>(vfs->pAppData);
    File* f = of(file);
    new (&f->shm) std::string(name != nullptr && (flags & SQLITE_OPEN_MAIN_DB) ? std::string(name) + "-shm" : "");
    f->disk = disk;
    const int rc = disk->real_->xOpen(disk->real_, name, f->real(), flags, out_flags);
    if (f->real()->pMethods == nullptr) {
      f->shm.~basic_string();
      file->pMethods = nullptr;
      return rc;
    }
    disk->methods_ = *f->real()->pMethods;
    disk->methods_.xClose = &FullDisk::close;
    disk->methods_.xWrite = &FullDisk::write;
    disk->methods_.xShmMap = &FullDisk::shm_map;
    forward_rest(disk->methods_);
    file->pMethods = &disk->methods_;
    return rc;
  }
  static int close(sqlite3_file* file) {
    File* f = of(file);
    const int rc = f->real()->pMethods->xClose(f->real());
    f->shm.~basic_string();
    return rc;
  }
  static int write(sqlite3_file* file, const void* data, int amount, sqlite3_int64 offset) {
    File* f = of(file);
    if (f->disk->full) {
      ++f->disk->refused;
      return SQLITE_FULL;
    }
    return f->real()->pMethods->xWrite(f->real(), data, amount, offset);
  }
  static int shm_map(sqlite3_file* file, int region, int size, int extend, void volatile** out) {
    File* f = of(file);
    struct stat st {};
    const bool grows = stat(f->shm.c_str(), &st) != 0 || st.st_size < static_cast<off_t>(region + 1) * size;
    if (f->disk->full && extend && grows) {
      ++f->disk->refused;
      *out = nullptr;
      return SQLITE_IOERR_SHMSIZE;
    }
    return f->real()->pMethods->xShmMap(f->real(), region, size, extend, out);
  }
  // Every other method goes straight to the real file.
  static void forward_rest(sqlite3_io_methods& m) {
    m.xRead = [](sqlite3_file* f, void* d, int n, sqlite3_int64 o) { return R(f)->pMethods->xRead(R(f), d, n, o); };
    m.xTruncate = [](sqlite3_file* f, sqlite3_int64 s) { return R(f)->pMethods->xTruncate(R(f), s); };
    m.xSync = [](sqlite3_file* f, int fl) { return R(f)->pMethods->xSync(R(f), fl); };
    m.xFileSize = [](sqlite3_file* f, sqlite3_int64* s) { return R(f)->pMethods->xFileSize(R(f), s); };
    m.xLock = [](sqlite3_file* f, int l) { return R(f)->pMethods->xLock(R(f), l); };
    m.xUnlock = [](sqlite3_file* f, int l) { return R(f)->pMethods->xUnlock(R(f), l); };
    m.xCheckReservedLock = [](sqlite3_file* f, int* r) { return R(f)->pMethods->xCheckReservedLock(R(f), r); };
    m.xFileControl = [](sqlite3_file* f, int op, void* a) { return R(f)->pMethods->xFileControl(R(f), op, a); };
    m.xSectorSize = [](sqlite3_file* f) { return R(f)->pMethods->xSectorSize(R(f)); };
    m.xDeviceCharacteristics = [](sqlite3_file* f) { return R(f)->pMethods->xDeviceCharacteristics(R(f)); };
    m.xShmLock = [](sqlite3_file* f, int o, int n, int fl) { return R(f)->pMethods->xShmLock(R(f), o, n, fl); };
    m.xShmBarrier = [](sqlite3_file* f) { R(f)->pMethods->xShmBarrier(R(f)); };
    m.xShmUnmap = [](sqlite3_file* f, int d) { return R(f)->pMethods->xShmUnmap(R(f), d); };
    // Memory-mapped reads stay off, so every read goes through the methods above.
    m.iVersion = 2;
    m.xFetch = nullptr;
    m.xUnfetch = nullptr;
  }
  static sqlite3_file* R(sqlite3_file* f) { return of(f)->real(); }

  sqlite3_vfs* real_;
  sqlite3_vfs vfs_;
  sqlite3_io_methods methods_{};
};

}  // namespace bw::testing
