#pragma once
// Save targets that are not regular files, made in a test's own folder: a named pipe, a device
// node and links to each, so a save that wrongly wrote over one touches nothing of the system;
// and a reader that keeps a named pipe from holding a test that wrongly writes to it.
#include <atomic>
#include <chrono>
#include <string>
#include <thread>
#include <vector>

#include <fcntl.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <unistd.h>

struct SpecialTarget {
    std::string path;
    std::string kind;  // as a message names it: "a named pipe", "a device"
};

// The targets named name + suffix in folder. The device is a node of /dev/null's numbers made
// in the folder, which takes root; a process without that right gets a link to /dev/null in its
// place, which it could not replace anyway.
inline std::vector<SpecialTarget> specialTargets(const std::string& folder,
                                                 const std::string& suffix)
{
    const std::string pipe = folder + "/pipe" + suffix;
    std::vector<SpecialTarget> targets;
    if (::mkfifo(pipe.c_str(), 0600) == 0) {
        targets.push_back({pipe, "a named pipe"});
    }
    const std::string device = folder + "/device" + suffix;
    if (::mknod(device.c_str(), S_IFCHR | 0600, makedev(1, 3)) == 0) {
        targets.push_back({device, "a device"});
    } else if (::symlink("/dev/null", device.c_str()) == 0) {
        targets.push_back({device, "a device"});
    }
    const std::size_t nodes = targets.size();
    for (std::size_t i = 0; i < nodes; ++i) {
        const std::string node = targets[i].path;
        const std::string link = folder + "/link-to-" + node.substr(node.rfind('/') + 1);
        if (::symlink(node.c_str(), link.c_str()) == 0) {
            targets.push_back({link, targets[i].kind});
        }
    }
    return targets;
}

// The type bits of what path names itself, a link not followed; 0 when nothing is there.
inline mode_t fileTypeOf(const std::string& path)
{
    struct stat info {};
    return ::lstat(path.c_str(), &info) == 0 ? (info.st_mode & S_IFMT) : 0;
}

// Reads, on a thread of its own, whatever is written to a named pipe while it lives, and counts
// the bytes. A writer that wrongly opens the pipe then neither waits for a reader nor for room
// in the pipe: the test that should have seen a refusal fails instead of hanging.
class PipeReader {
public:
    explicit PipeReader(const std::string& path)
        : fd_(::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC)), thread_([this] { run(); })
    {
    }
    ~PipeReader()
    {
        stop_ = true;
        thread_.join();
        if (fd_ >= 0) {
            ::close(fd_);
        }
    }
    PipeReader(const PipeReader&) = delete;
    PipeReader& operator=(const PipeReader&) = delete;

    [[nodiscard]] bool reading() const { return fd_ >= 0; }
    [[nodiscard]] long bytes() const { return bytes_; }

private:
    void run()
    {
        char buffer[65536];
        while (!stop_ && fd_ >= 0) {
            const ssize_t got = ::read(fd_, buffer, sizeof buffer);
            if (got > 0) {
                bytes_ += got;
            } else {
                std::this_thread::sleep_for(std::chrono::milliseconds(5));
            }
        }
    }

    int fd_;
    std::atomic<bool> stop_{false};
    std::atomic<long> bytes_{0};
    std::thread thread_;
};
