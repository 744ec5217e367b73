#pragma once

#include "images/ImageLinkBrowser.h"

#include <map>
#include <string>
#include <vector>

// A mount table for the link dialog's browser: the volumes listed, each
// with the sizes a test sets; a volume without sizes cannot be read (its
// disk is out).
class FakeVolumes final : public IVolumeSource {
public:
    struct Sizes {
        std::uint64_t total;
        std::uint64_t free;
    };
    bool ReadVolumes(std::vector<VolumeInfo>& out) override
    {
        out = volumes;
        return true;
    }
    bool FreeSpace(const std::string& mountPoint, std::uint64_t& total, std::uint64_t& free) override
    {
        const auto found = sizes.find(mountPoint);
        if (found == sizes.end())
            return false;
        total = found->second.total;
        free = found->second.free;
        return true;
    }
    void Add(const std::string& mountPoint, VolumeType type, std::string label = {}, std::string device = {})
    {
        VolumeInfo v;
        v.MountPoint = mountPoint;
        v.Type = type;
        v.Label = std::move(label);
        v.Device = std::move(device);
        volumes.push_back(v);
        sizes[mountPoint] = { 1000, 500 };
    }

    std::vector<VolumeInfo> volumes;
    std::map<std::string, Sizes> sizes;
};
