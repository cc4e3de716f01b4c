#pragma once
#include "core/object/P.h"

// Accessors and creators of the shared services. An accessor returns the registry's own cell, valid
// while the registry lives; a caller that keeps the service copies it into a P of its own. A creator
// fills an empty pointer with a new service; the library that owns the concrete class defines it.

namespace tavo {

class String;
class IURI;
class ISystem;
class IFileSystem;
class IFileSystemManager;
class IStreamFactory;
class IStreamManager;
class IValueStoreFactory;
class IValueStoreManager;
class IStringLocalizer;
class IPathes;
class ITimeManager;
class IThreadManager;
class ISignal;
class ISignalFactory;
class ISimpleThreadLocalStorage;
class ISimpleThreadLocalStorageFactory;
class IIconFactory;
class IFileTypesManager;
class IUniqueNumberGenerator;
class CThreadLocalStorage;
class CThreadLocalStorageManager;
class CMersenneTwisterRandomNumberGenerator;

P<ISystem>& getSystem();
P<ISystem>& createSystemService(P<ISystem>& service);
P<IFileSystemManager>& getFileSystemManager();
P<IFileSystemManager>& createFileSystemManagerService(P<IFileSystemManager>& service);
P<IStreamManager>& getStreamManager();
P<IStreamManager>& createStreamManagerService(P<IStreamManager>& service);
P<IValueStoreManager>& getValueStoreManager();
P<IValueStoreManager>& createValueStoreManagerService(P<IValueStoreManager>& service);
P<IStringLocalizer>& getStringLocalizer();
P<IStringLocalizer>& createStringLocalizerService(P<IStringLocalizer>& service);
P<IPathes>& getPathes();
P<IPathes>& createPathesService(P<IPathes>& service);
P<ITimeManager>& getTimeManager();
P<ITimeManager>& createTimeManagerService(P<ITimeManager>& service);
P<IThreadManager>& getThreadManager();
P<IThreadManager>& createThreadManagerService(P<IThreadManager>& service);
P<ISignalFactory>& getSignalFactory();
P<ISignalFactory>& createSignalFactoryService(P<ISignalFactory>& service);
P<ISimpleThreadLocalStorageFactory>& getSimpleThreadLocalStorageFactory();
P<ISimpleThreadLocalStorageFactory>&
createSimpleThreadLocalStorageFactoryService(P<ISimpleThreadLocalStorageFactory>& service);
P<IIconFactory>& getIconFactory();
P<IIconFactory>& createIconFactoryService(P<IIconFactory>& service);
P<IFileTypesManager>& getFileTypesManager();
P<IFileTypesManager>& createFileTypesManagerService(P<IFileTypesManager>& service);
P<IUniqueNumberGenerator>& createUniqueNumberGeneratorService(P<IUniqueNumberGenerator>& service);
P<CThreadLocalStorage>& getThreadLocalStorage();
P<CThreadLocalStorage>& createThreadLocalStorage(P<CThreadLocalStorage>& service);
P<CThreadLocalStorageManager>& getThreadLocalStorageManager();
P<CThreadLocalStorageManager>& createThreadLocalStorageManager(P<CThreadLocalStorageManager>& service);
/// Reached by the system facade through a registry request of its own (unique names).
P<CMersenneTwisterRandomNumberGenerator>&
createRandomNumberGenerator(P<CMersenneTwisterRandomNumberGenerator>& service);

// The encodings and the shared empty and null strings are declared in core/text/TextServices.h.

// Make functions: a new, unshared object of the platform or data class behind each interface.
P<ISystem> makeSystem();
P<IFileSystemManager> makeFileSystemManager();
P<IFileSystem> makeFileSystem();
P<IStreamManager> makeStreamManager();
P<IStreamFactory> makeDiskStreamFactory();
P<IValueStoreManager> makeValueStoreManager();
P<IValueStoreFactory> makeRegistryValueStoreFactory();
P<IValueStoreFactory> makeXmlValueStoreFactory();
P<IValueStoreFactory> makeJsonValueStoreFactory();
P<IStringLocalizer> makeStringLocalizer();
P<IPathes> makePathes();
P<ITimeManager> makeTimeManager();
P<IThreadManager> makeThreadManager();
P<ISignalFactory> makeSignalFactory();
P<ISimpleThreadLocalStorageFactory> makeSimpleThreadLocalStorageFactory();
P<IIconFactory> makeIconFactory();
P<IFileTypesManager> makeFileTypesManager();
P<IUniqueNumberGenerator> makeUniqueNumberGenerator();
P<ISignal> makeSignal();
P<ISimpleThreadLocalStorage> makeSimpleThreadLocalStorage();

/// The Windows path of a URI through the system facade; with textForOtherSchemes a URI of another
/// scheme gives its own text, otherwise the empty text.
String toPlatformPath(const IURI& uri, bool textForOtherSchemes);
/// The same conversion straight through the path service.
String toNativePath(const IURI& uri, bool textForOtherSchemes);
/// The URI of a Windows path through the system facade.
P<IURI> fromPlatformPath(const String& path);
/// The same conversion straight through the path service.
P<IURI> fromNativePath(const String& path);

} // namespace tavo

namespace graphics {
class CSkinManager;
class CFreeFormManager;
tavo::P<tavo::IUniqueNumberGenerator>& getUniqueNumberGenerator();
tavo::P<CSkinManager>& getSkinManager();
tavo::P<CFreeFormManager>& getFreeFormManager();
tavo::P<CFreeFormManager>& createFreeFormManager(tavo::P<CFreeFormManager>& service);
} // namespace graphics

namespace qel_lang {
class CLanguageManager;
}

namespace graphics {
tavo::P<qel_lang::CLanguageManager>& getLanguageManager();
}

namespace wxutil {
class CLanguageManager;
tavo::P<CLanguageManager>& getLanguageManager();
} // namespace wxutil
