#pragma once
// SmallDisk: a data directory on a disk the test can fill up or make read-only. It is a small
// tmpfs mounted inside a fresh temporary directory (root only), unmounted when the disk goes.
// Where mounting is refused, the same faults come from a SQLite file layer put in front of the
// real one for the disk's lifetime: the database files may grow to the disk's size in all,
// writes fail as on a full disk, or files open read-only.
// Either way the test runs; Mounted() says which.
#include <sqlite3.h>
#include <sys/mount.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <filesystem>
#include <fstream>
#include <string>

#include "support/ScratchDir.h"

class SmallDisk {
public:
  explicit SmallDisk(std::size_t bytes) : dir_(root_.path / "data") {
    std::filesystem::create_directories(dir_);
    const std::string size = "size=" + std::to_string(bytes);
    mounted_ = ::mount("tmpfs", dir_.c_str(), "tmpfs", 0, size.c_str()) == 0;
    if (!mounted_) Faults::Install(bytes);
  }
  ~SmallDisk() {
    if (mounted_) ::umount2(dir_.c_str(), MNT_DETACH);
    else Faults::Remove();
  }
  SmallDisk(const SmallDisk&) = delete;
  SmallDisk& operator=(const SmallDisk&) = delete;

  const std::filesystem::path& Dir() const { return dir_; }
  bool Mounted() const { return mounted_; }

  // Uses up every free byte: later writes fail with "database or disk is full".
  void Fill() {
    if (!mounted_) return void(Faults::full = true);
    std::ofstream filler(dir_ / "filler", std::ios::binary);
    const std::string block(4096, 'x');
    while (filler.write(block.data(), block.size())) {
    }
  }
  // Gives the space back.
  void Free() {
    if (!mounted_) return void(Faults::full = false);
    std::filesystem::remove(dir_ / "filler");
  }
  void MakeReadOnly() {
    if (!mounted_) return void(Faults::readOnly = true);
    ::mount(nullptr, dir_.c_str(), nullptr, MS_REMOUNT | MS_RDONLY, nullptr);
  }

private:
  // The fault-injecting file layer: forwards everything to the real one but for the faults.
  struct Faults {
    static inline std::atomic<bool> full{false};
    static inline std::atomic<bool> readOnly{false};
    static inline std::atomic<sqlite3_int64> room{0};  // bytes the files may still grow by
    static inline sqlite3_vfs* real = nullptr;
    static inline sqlite3_vfs shim{};

    struct File {
      sqlite3_file base;
      sqlite3_file* real;
      sqlite3_int64 size;
    };
    static int Write(sqlite3_file* f, const void* b, int n, sqlite3_int64 o) {
      File* file = reinterpret_cast<File*>(f);
      const sqlite3_int64 growth = std::max<sqlite3_int64>(0, o + n - file->size);
      if (full || growth > room) return SQLITE_FULL;
      room -= growth;
      file->size += growth;
      return file->real->pMethods->xWrite(file->real, b, n, o);
    }
    static sqlite3_file* Real(sqlite3_file* f) { return reinterpret_cast<File*>(f)->real; }

    static const sqlite3_io_methods* Methods() {
      static const sqlite3_io_methods methods = {
          3,
          [](sqlite3_file* f) { return Real(f)->pMethods->xClose(Real(f)); },
          [](sqlite3_file* f, void* b, int n, sqlite3_int64 o) { return Real(f)->pMethods->xRead(Real(f), b, n, o); },
          Write,
          [](sqlite3_file* f, sqlite3_int64 s) { return Real(f)->pMethods->xTruncate(Real(f), s); },
          [](sqlite3_file* f, int flags) { return Real(f)->pMethods->xSync(Real(f), flags); },
          [](sqlite3_file* f, sqlite3_int64* s) { return Real(f)->pMethods->xFileSize(Real(f), s); },
          [](sqlite3_file* f, int l) { return Real(f)->pMethods->xLock(Real(f), l); },
          [](sqlite3_file* f, int l) { return Real(f)->pMethods->xUnlock(Real(f), l); },
          [](sqlite3_file* f, int* r) { return Real(f)->pMethods->xCheckReservedLock(Real(f), r); },
          [](sqlite3_file* f, int op, void* a) { return Real(f)->pMethods->xFileControl(Real(f), op, a); },
          [](sqlite3_file* f) { return Real(f)->pMethods->xSectorSize(Real(f)); },
          [](sqlite3_file* f) { return Real(f)->pMethods->xDeviceCharacteristics(Real(f)); },
          [](sqlite3_file* f, int p, int s, int e, void volatile** m) {
            return Real(f)->pMethods->xShmMap(Real(f), p, s, e, m);
          },
          [](sqlite3_file* f, int o, int n, int flags) { return Real(f)->pMethods->xShmLock(Real(f), o, n, flags); },
          [](sqlite3_file* f) { Real(f)->pMethods->xShmBarrier(Real(f)); },
          [](sqlite3_file* f, int d) { return Real(f)->pMethods->xShmUnmap(Real(f), d); },
          [](sqlite3_file* f, sqlite3_int64 o, int n, void** p) { return Real(f)->pMethods->xFetch(Real(f), o, n, p); },
          [](sqlite3_file* f, sqlite3_int64 o, void* p) { return Real(f)->pMethods->xUnfetch(Real(f), o, p); },
      };
      return &methods;
    }

    static int Open(sqlite3_vfs*, const char* name, sqlite3_file* f, int flags, int* outFlags) {
      File* file = reinterpret_cast<File*>(f);
      file->real = reinterpret_cast<sqlite3_file*>(file + 1);
      if (readOnly && (flags & SQLITE_OPEN_READWRITE)) {
        if (flags & (SQLITE_OPEN_WAL | SQLITE_OPEN_MAIN_JOURNAL)) return SQLITE_CANTOPEN;
        flags = (flags & ~(SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE)) | SQLITE_OPEN_READONLY;
      }
      const int rc = real->xOpen(real, name, file->real, flags, outFlags);
      file->base.pMethods = file->real->pMethods ? Methods() : nullptr;
      file->size = 0;
      if (rc == SQLITE_OK) file->real->pMethods->xFileSize(file->real, &file->size);
      return rc;
    }

    static void Install(std::size_t bytes) {
      room = static_cast<sqlite3_int64>(bytes);
      real = sqlite3_vfs_find(nullptr);
      shim = *real;
      shim.zName = "chapak-faults";
      shim.szOsFile = static_cast<int>(sizeof(File)) + real->szOsFile;
      shim.xOpen = Open;
      shim.pNext = nullptr;
      full = false;
      readOnly = false;
      sqlite3_vfs_register(&shim, 1);
    }
    static void Remove() {
      sqlite3_vfs_unregister(&shim);
      sqlite3_vfs_register(real, 1);
    }
  };

  ScratchDir root_;  // removed after the disk is unmounted
  std::filesystem::path dir_;
  bool mounted_ = false;
};
