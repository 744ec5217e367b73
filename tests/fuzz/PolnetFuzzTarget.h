#pragma once

#include "files/FileHandle.h"
#include "files/Vnexport.h"
#include "model/DiscontinuityManager.h"

#include <array>
#include <cstddef>
#include <cstdint>
#include <initializer_list>
#include <optional>
#include <sys/mman.h>

// What the two attribute-file harnesses share: the input as an open file
// that never touches the disk, and records whose attitudes the readers
// match their lines against.

inline std::optional<FileHandle> MemoryFile(const char* name, const uint8_t* data, size_t size)
{
    const int fd = ::memfd_create(name, MFD_CLOEXEC);
    if (fd < 0)
        return std::nullopt;
    FileHandle file = FileHandle::Adopt(fd);
    if (size > 0 && !file.Write(data, size))
        return std::nullopt;
    file.Seek(0, FileHandle::Origin::Begin);
    return file;
}

// Adds one record per {dip direction, dip}.
inline void AddAttitudes(TDiscontinuityManager& store, std::initializer_list<std::array<int, 2>> attitudes)
{
    for (const auto& a : attitudes) {
        tagDiscontinuityRecord record {};
        record.recordedDepth = 10 + a[1];
        record.dipDirection = a[0];
        record.dip = a[1];
        store.AddRecord(record);
    }
}
