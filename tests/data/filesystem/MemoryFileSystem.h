#pragma once
#include "core/errors/CObjectError.h"
#include "core/errors/CURIError.h"
#include "core/uri/CURI.h"
#include "data/collections/CConstArray.h"
#include "data/filesystem/IFileInformation.h"
#include "data/filesystem/IFileObjectCursor.h"
#include "data/filesystem/IFileSystem.h"
#include "data/filesystem/IFileSystemVolume.h"
#include "data/filesystem/IFileSystemVolumeListener.h"
#include "data/filesystem/IProgress.h"
#include "data/streams/CMemoryIOStream.h"
#include "data/streams/CStreamFactoryBase.h"
#include "tests/support/PrintableText.h"
#include <functional>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

namespace tests {

/// Files and folders of one scheme in memory, shared by the file systems and the stream factory of a
/// test; paths are the URIs' decoded paths, folders end with "/".
struct MemoryDisk {
    // Keyed by full path. A lookup with operator[] on a missing path adds an empty file, so code
    // that must not change the disk tests with count or find first.
    std::map<std::string, std::string> files;
    // Holds the root from the start. Parents are not implied: a folder exists if its own path,
    // with the final slash, is in the set.
    std::set<std::string> folders{"/"};
    // One log for the file systems on this disk, in the order of the calls, which lets a test see
    // who was asked.
    std::vector<std::string> calls;
};

inline std::string pathOf(const tavo::IURI* uri) {
    return printable(uri->getPath());
}

// Serves both as a single file object and as a cursor over several. The paths are fixed at
// creation, while type and size are read from the disk at the time of the call, so an entry
// deleted meanwhile is neither file nor folder and has size 0.
class CMemoryFileObject : public tavo::CObject, public virtual tavo::IFileObjectCursor {
public:
    // A cursor starts before its first entry, at -1, and needs a successful next() before the
    // other methods may be used; a single object stands on its one path at once.
    CMemoryFileObject(std::string scheme, std::vector<std::string> paths, std::shared_ptr<MemoryDisk> disk, bool cursor)
        : scheme_(std::move(scheme)), paths_(std::move(paths)), disk_(std::move(disk)), index_(cursor ? -1 : 0) {}
    // On an empty list the first call moves to 0, and 0 < 0 ends the walk. The cast keeps the
    // comparison signed.
    bool next() override { return ++index_ < static_cast<int>(paths_.size()); }
    tavo::P<tavo::IFileObjectCursor> getContentCursor() override { return nullptr; }
    std::int32_t getType() override { return isFolder() ? 1 : 0; }
    bool isFile() override { return disk_->files.count(path()) != 0; }
    bool isFolder() override { return disk_->folders.count(path()) != 0; }
    bool isContainer() override { return isFolder(); }
    bool isFileSystemAncestor() override { return isFolder(); }
    tavo::String getName() override { return tavo::String(path().c_str()); }
    // The isFile test keeps operator[] from adding an empty file for a folder or a deleted path.
    std::int64_t getSize() override { return isFile() ? static_cast<std::int64_t>(disk_->files[path()].size()) : 0; }
    // The times are fixed numbers that are not all whole thousands, and one is negative, so that a
    // test can see how a caller rounds them.
    std::int64_t getLastAccessTime() override { return 2999; }
    std::int64_t getLastWriteTime() override { return -3999; }
    std::int64_t getCreationTime() override { return 1000; }
    void setCreationTime(std::int64_t) override {}
    std::int32_t getAttributes() override { return 0; }
    void setAttributes(std::int32_t) override {}
    tavo::P<tavo::IURI> getURI() override {
        return tavo::makeP<tavo::CURI>(tavo::String((scheme_ + ":" + path()).c_str()));
    }
    tavo::P<tavo::IURI> getIcon(bool) override { return nullptr; }
    tavo::String getTypeDescription() override { return tavo::String(); }

private:
    // Requires index_ to be on an entry; before next() or past the end there is no path to give.
    std::string path() const { return paths_[static_cast<std::size_t>(index_)]; }
    std::string scheme_;
    std::vector<std::string> paths_;
    std::shared_ptr<MemoryDisk> disk_;
    int index_;
};

/// One file system over the disk; it may copy files itself or refuse. Calls are logged as "name op".
class CMemoryFileSystem : public tavo::CObject, public virtual tavo::IFileSystem {
public:
    CMemoryFileSystem(std::string name, std::shared_ptr<MemoryDisk> disk, bool copiesItself = false)
        : name_(std::move(name)), disk_(std::move(disk)), copiesItself_(copiesItself) {}

    // Subscriptions less removals; a test reads it to see whether a manager is still attached.
    int listeners = 0;
    /// The one scheme this file system accepts.
    std::string scheme = "mem";
    /// Called inside isSupportedURI, once.
    std::function<void()> onAsked;

    bool isSupportedURI(const tavo::IURI* uri) override {
        // Empties the hook before running it, so a hook that leads to another question here
        // doesn't run again. The question is left out of the log, which keeps the log to actual
        // operations.
        if (auto call = std::exchange(onAsked, nullptr))
            call();
        return uri->isScheme(tavo::String(scheme.c_str()));
    }
    bool isVolumeID(const tavo::String&) override { return false; }
    tavo::P<tavo::IFileSystemVolume> getVolume(const tavo::IURI*) override { return nullptr; }
    tavo::P<tavo::IFileSystemVolume> getVolumeByID(const tavo::String&) override { return nullptr; }
    tavo::P<tavo::IConstEnum> getVolumeIDs(const tavo::String&) override {
        tavo::P<tavo::IConstArray> ids = tavo::newArray();
        // The single volume ID is the file system's name, which tells whose list a caller
        // received.
        ids->add(tavo::PC<tavo::IBase>(tavo::String(name_.c_str()).ptr().get()));
        return tavo::enumerateArray(ids);
    }
    void addVolumeListener(tavo::IFileSystemVolumeListener* listener) override {
        log("addVolumeListener");
        ++listeners;
        // Holds one listener without owning it: a second one replaces the first while the count
        // still rises. The listener must stay alive for as long as announce may be called.
        listener_ = listener;
    }
    void addVolumeListenerReferenced(tavo::IFileSystemVolumeListener* listener) override {
        // Treated as a plain subscription: no reference is taken, and the log shows
        // "addVolumeListener".
        addVolumeListener(listener);
    }
    void removeVolumeListener(tavo::IFileSystemVolumeListener*) override {
        log("removeVolumeListener");
        --listeners;
    }
    void announce(const tavo::IURI* root) {
        // Passes itself as the sender, so a manager in between has to put its own address in for
        // its listeners.
        if (listener_)
            listener_->volumeArrived(this, root);
    }
    std::int64_t getFreeSpace(const tavo::IURI*) override { return 0; }
    tavo::P<tavo::IConstEnum> getRootURIs() override { return tavo::enumerateArray(tavo::newArray()); }
    tavo::P<tavo::IConstEnum> getAncestorURIs(const tavo::IURI*) override { return nullptr; }
    // Lists the direct entries of a folder, files before folders, and leaves the filter text
    // unused. The list is a snapshot, so the disk may change during the walk. An unknown folder
    // gives an empty cursor, not an error.
    tavo::P<tavo::IFileObjectCursor> getFolderCursor(const tavo::IURI* uri, const tavo::String&) override {
        log("getFolderCursor");
        const std::string folder = pathOf(uri);
        std::vector<std::string> entries;
        // A path is direct if no slash follows the folder's part, or if the first one is the last
        // character. In "/dir/", "/dir/x.txt" has none, and "/dir/sub/" has one at 8 = 9 - 1.
        // "/dir/sub/y.txt" has it at 8, below 13, and is left out. The size test leaves out the
        // folder itself.
        auto direct = [&](const std::string& path) {
            return path.size() > folder.size() && path.compare(0, folder.size(), folder) == 0 &&
                   path.find('/', folder.size()) >= path.size() - 1;
        };
        for (const auto& [path, bytes] : disk_->files)
            if (direct(path))
                entries.push_back(path);
        for (const std::string& path : disk_->folders)
            if (direct(path))
                entries.push_back(path);
        return tavo::makeP<CMemoryFileObject>("mem", entries, disk_, true);
    }
    tavo::P<tavo::IFileObjectCursor> getShellFolderCursor(const tavo::IURI*) override { return nullptr; }
    bool isVirtualURI(const tavo::IURI*) override { return true; }
    tavo::P<tavo::IFileObject> getFileObject(const tavo::IURI* uri) override {
        log("getFileObject");
        const std::string path = pathOf(uri);
        // Looks in both maps, and the final slash decides which can match: "/dir" is not found
        // where "/dir/" exists.
        if (!disk_->files.count(path) && !disk_->folders.count(path))
            throw tavo::CFileNotFoundError(*uri);
        return tavo::makeP<CMemoryFileObject>("mem", std::vector<std::string>{path}, disk_, false);
    }
    tavo::P<tavo::IURI> getIconURI() override { return nullptr; }
    tavo::P<tavo::IBase> getReserved(tavo::IBase*) override { return nullptr; }
    tavo::P<tavo::IFileInformation> getFileInformation(const tavo::IURI*) override {
        log("getFileInformation");
        return nullptr;
    }
    void copyFile(const tavo::IURI* source, const tavo::IURI* destination, bool overwrite,
                  tavo::IProgress* progress) override {
        log("copyFile");
        // Refuses by handing over to the interface's own copyFile. The log entry is already
        // written, so a refusal still shows that this file system was asked.
        if (!copiesItself_)
            return IFileSystem::copyFile(source, destination, overwrite, progress);
        // A copy of the bytes, so that storing the first half can't shorten them even when both
        // URIs have the same path. at() throws for a missing source instead of adding it.
        const std::string bytes = disk_->files.at(pathOf(source));
        // Half goes to the disk before the report: of "alpha" that is "al". Overwrite isn't looked
        // at on this way, so an existing destination is replaced.
        disk_->files[pathOf(destination)] = bytes.substr(0, bytes.size() / 2);
        if (progress && !progress->reportProgress(1, 2))
            return; // a cancel leaves the partial destination, as the local file system does
        disk_->files[pathOf(destination)] = bytes;
    }
    bool deleteFile(const tavo::IURI* uri, bool undoable) override {
        // The flag changes the log text and nothing else; the file is gone either way. The result
        // is false if there was no such file.
        log(undoable ? "deleteFile undoable" : "deleteFile");
        return disk_->files.erase(pathOf(uri)) != 0;
    }
    bool deleteFolder(const tavo::IURI* uri, bool) override {
        log("deleteFolder");
        // Removes the folder's own entry; files and folders below it stay on the disk.
        return disk_->folders.erase(pathOf(uri)) != 0;
    }
    bool deleteFolderRecursive(const tavo::IURI* uri, bool undoable) override {
        log(undoable ? "deleteFolderRecursive undoable" : "deleteFolderRecursive");
        // Needs the final slash, as the deletion goes by prefix: "/dir" would also match
        // "/dirty.txt". The folder's own entry equals the prefix and goes with its contents.
        const std::string folder = pathOf(uri);
        bool any = false;
        // erase returns the entry after the erased one, so the loop goes on without using an
        // iterator that has become invalid. The comma notes that something was removed.
        for (auto it = disk_->files.begin(); it != disk_->files.end();)
            it =
                it->first.compare(0, folder.size(), folder) == 0 ? (any = true, disk_->files.erase(it)) : std::next(it);
        for (auto it = disk_->folders.begin(); it != disk_->folders.end();)
            it = it->compare(0, folder.size(), folder) == 0 ? (any = true, disk_->folders.erase(it)) : std::next(it);
        return any;
    }
    bool createFolder(const tavo::IURI* uri, bool) override {
        log("createFolder");
        // True if the folder is new and false if it was there already. Parents are not created
        // along with it.
        return disk_->folders.insert(pathOf(uri)).second;
    }

private:
    void log(const char* operation) { disk_->calls.push_back(name_ + " " + operation); }

    std::string name_;
    std::shared_ptr<MemoryDisk> disk_;
    bool copiesItself_;
    tavo::IFileSystemVolumeListener* listener_ = nullptr;
};

/// A memory stream that puts its bytes on the disk when it is closed.
class CMemoryFileStream : public tavo::CMemoryIOStream {
public:
    CMemoryFileStream(std::shared_ptr<MemoryDisk> disk, std::string path)
        : disk_(std::move(disk)), path_(std::move(path)) {}
    // Takes the bytes out before the base class closes the stream. They replace the file's former
    // content as a whole, and a copy stopped halfway leaves its part on the disk when its stream
    // is closed.
    void close() override {
        tavo::P<tavo::IMemoryBlock> block = getMemoryBlock();
        disk_->files[path_] =
            std::string(reinterpret_cast<const char*>(block->getData()), static_cast<std::size_t>(block->getSize()));
        CMemoryIOStream::close();
    }

private:
    std::shared_ptr<MemoryDisk> disk_;
    std::string path_;
};

/// Opens "mem:" files of the disk as memory streams.
class CMemoryStreamFactory : public tavo::CStreamFactoryBase {
public:
    explicit CMemoryStreamFactory(std::shared_ptr<MemoryDisk> disk) : disk_(std::move(disk)) {}

    tavo::P<tavo::IInStream> tryOpenInStream(const tavo::IURI* uri, std::int32_t) override { return input(uri); }
    tavo::P<tavo::IResetableInStream> tryOpenResetableInStream(const tavo::IURI* uri, std::int32_t) override {
        return input(uri);
    }
    tavo::P<tavo::ISeekableInStream> tryOpenSeekableInStream(const tavo::IURI* uri, std::int32_t) override {
        return input(uri);
    }
    tavo::P<tavo::IOutStream> tryOpenOutStream(const tavo::IURI* uri, std::int32_t, std::int32_t, bool) override {
        return output(uri);
    }
    tavo::P<tavo::IResetableOutStream> tryOpenResetableOutStream(const tavo::IURI* uri, std::int32_t, std::int32_t,
                                                                 bool) override {
        return output(uri);
    }
    tavo::P<tavo::ISeekableOutStream> tryOpenSeekableOutStream(const tavo::IURI* uri, std::int32_t, std::int32_t,
                                                               bool) override {
        return output(uri);
    }
    tavo::P<tavo::IIOStream> tryOpenIOStream(const tavo::IURI* uri, std::int32_t, std::int32_t, bool) override {
        return output(uri);
    }
    tavo::P<tavo::IResetableIOStream> tryOpenResetableIOStream(const tavo::IURI* uri, std::int32_t, std::int32_t,
                                                               bool) override {
        return output(uri);
    }
    tavo::P<tavo::ISeekableIOStream> tryOpenSeekableIOStream(const tavo::IURI* uri, std::int32_t, std::int32_t,
                                                             bool) override {
        return output(uri);
    }

private:
    tavo::P<tavo::CMemoryIOStream> input(const tavo::IURI* uri) {
        if (!uri->isScheme(tavo::String("mem")))
            return nullptr;
        auto found = disk_->files.find(pathOf(uri));
        if (found == disk_->files.end())
            throw tavo::CFileNotFoundError(*uri);
        tavo::P<tavo::CMemoryIOStream> stream = tavo::makeP<tavo::CMemoryIOStream>();
        // The stream gets its own copy of the bytes, so later changes on the disk don't reach it.
        // Writing leaves the position at the end, and without the seek a reader would find
        // nothing.
        stream->write(found->second.data(), static_cast<std::int32_t>(found->second.size()));
        stream->seek(0);
        return stream;
    }
    tavo::P<tavo::CMemoryIOStream> output(const tavo::IURI* uri) {
        if (!uri->isScheme(tavo::String("mem")))
            return nullptr;
        // Starts empty even for input and output streams: existing content is not loaded, and it
        // stays on the disk until close replaces it.
        return tavo::makeP<CMemoryFileStream>(disk_, pathOf(uri));
    }

    std::shared_ptr<MemoryDisk> disk_;
};

} // namespace tests
