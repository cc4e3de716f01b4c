#include "data/streams/CStreamManager.h"
#include "core/services/CGlobalObjFactory.h"
#include "core/services/CMutexLocker.h"
#include "core/services/Services.h"

namespace tavo {

void CStreamManager::registerFactory(IStreamFactory* factory) {
    if (!factory)
        return;
    CMutexLocker locked(lock_);
    factories_.emplace_back(factory);
}

void CStreamManager::unregisterFactory(IStreamFactory* factory) {
    CMutexLocker locked(lock_);
    for (auto it = factories_.begin(); it != factories_.end(); ++it)
        if (it->get() == factory) {
            P<IStreamFactory> leaving = std::move(*it);
            factories_.erase(it);
            return;
        }
}

template <class Stream, class Open>
P<Stream> CStreamManager::firstOpened(Open open) {
    CMutexLocker locked(lock_);
    const std::vector<P<IStreamFactory>> snapshot = factories_;
    for (const P<IStreamFactory>& factory : snapshot)
        if (P<Stream> stream = open(*factory))
            return stream;
    return nullptr;
}

P<IInStream> CStreamManager::tryOpenInStream(const IURI* uri, std::int32_t shareMode) {
    return firstOpened<IInStream>([&](IStreamFactory& f) { return f.tryOpenInStream(uri, shareMode); });
}
P<IResetableInStream> CStreamManager::tryOpenResetableInStream(const IURI* uri, std::int32_t shareMode) {
    return firstOpened<IResetableInStream>(
        [&](IStreamFactory& f) { return f.tryOpenResetableInStream(uri, shareMode); });
}
P<ISeekableInStream> CStreamManager::tryOpenSeekableInStream(const IURI* uri, std::int32_t shareMode) {
    return firstOpened<ISeekableInStream>([&](IStreamFactory& f) { return f.tryOpenSeekableInStream(uri, shareMode); });
}
P<IOutStream> CStreamManager::tryOpenOutStream(const IURI* uri, std::int32_t shareMode, std::int32_t disposition,
                                               bool deleteOnClose) {
    return firstOpened<IOutStream>(
        [&](IStreamFactory& f) { return f.tryOpenOutStream(uri, shareMode, disposition, deleteOnClose); });
}
P<IResetableOutStream> CStreamManager::tryOpenResetableOutStream(const IURI* uri, std::int32_t shareMode,
                                                                 std::int32_t disposition, bool deleteOnClose) {
    return firstOpened<IResetableOutStream>(
        [&](IStreamFactory& f) { return f.tryOpenResetableOutStream(uri, shareMode, disposition, deleteOnClose); });
}
P<ISeekableOutStream> CStreamManager::tryOpenSeekableOutStream(const IURI* uri, std::int32_t shareMode,
                                                               std::int32_t disposition, bool deleteOnClose) {
    return firstOpened<ISeekableOutStream>(
        [&](IStreamFactory& f) { return f.tryOpenSeekableOutStream(uri, shareMode, disposition, deleteOnClose); });
}
P<IIOStream> CStreamManager::tryOpenIOStream(const IURI* uri, std::int32_t shareMode, std::int32_t disposition,
                                             bool deleteOnClose) {
    return firstOpened<IIOStream>(
        [&](IStreamFactory& f) { return f.tryOpenIOStream(uri, shareMode, disposition, deleteOnClose); });
}
P<IResetableIOStream> CStreamManager::tryOpenResetableIOStream(const IURI* uri, std::int32_t shareMode,
                                                               std::int32_t disposition, bool deleteOnClose) {
    return firstOpened<IResetableIOStream>(
        [&](IStreamFactory& f) { return f.tryOpenResetableIOStream(uri, shareMode, disposition, deleteOnClose); });
}
P<ISeekableIOStream> CStreamManager::tryOpenSeekableIOStream(const IURI* uri, std::int32_t shareMode,
                                                             std::int32_t disposition, bool deleteOnClose) {
    return firstOpened<ISeekableIOStream>(
        [&](IStreamFactory& f) { return f.tryOpenSeekableIOStream(uri, shareMode, disposition, deleteOnClose); });
}

P<IStreamManager> makeStreamManager() {
    return makeP<CStreamManager>();
}

P<IStreamManager>& getStreamManager() {
    static const char key = 0;
    return getService<IStreamManager>(&key, createStreamManagerService);
}

P<IStreamManager>& createStreamManagerService(P<IStreamManager>& service) {
    P<IStreamManager> manager = makeStreamManager();
    P<IStreamFactory> disk = makeDiskStreamFactory();
    manager->registerFactory(disk.get());
    service = manager;
    return service;
}

} // namespace tavo
