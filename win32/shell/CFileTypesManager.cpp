/*
 * Answers file-type queries in two independent ways. enumerateFileTypes scans the extension keys
 * of HKEY_CLASSES_ROOT into types_, notes in perceivedGroups_ which positions share a perceived
 * type and appends a category type for each non-empty group; once a scan has completed, later
 * calls replay that list. getFileType and getFileTypeOfFile ask the shell about one extension or
 * path and keep successful answers in cache_, which the scan neither reads nor fills. The
 * functions at the end make the manager and offer it as a service.
 */
#include "win32/shell/CFileTypesManager.h"
#include "core/localizer/Localized.h"
#include "core/object/InterfaceCast.h"
#include "core/services/CGlobalObjFactory.h"
#include "core/services/Services.h"
#include "core/text/StringConversions.h"
#include "core/uri/CURI.h"
#include "core/uri/IURI.h"
#include "data/collections/IEnum.h"
#include "win32/shell/CFileType.h"
#include "win32/shell/IIconFactory.h"
#include "win32/system/FunctionLookup.h"
#include <shellapi.h>

namespace tavo::win32 {

namespace {

constexpr DWORD associationCapacity = 1024;
// Counted in characters; registry key names have at most 255, so name and terminator fit.
constexpr DWORD classKeyCapacity = 512;
// SHGFI_USEFILEATTRIBUTES makes the shell work from the name and the passed attributes, so a bare
// ".txt" or "*.txt" will do and no such file need exist.
constexpr UINT typeInformationFlags = SHGFI_SYSICONINDEX | SHGFI_TYPENAME | SHGFI_USEFILEATTRIBUTES | SHGFI_SMALLICON;
/// The groups in the order the scan adds them.
constexpr std::int32_t groupOrder[] = {PERCEIVED_TYPE_IMAGE, PERCEIVED_TYPE_AUDIO,      PERCEIVED_TYPE_VIDEO,
                                       PERCEIVED_TYPE_TEXT,  PERCEIVED_TYPE_COMPRESSED, PERCEIVED_TYPE_SYSTEM};

// The record is zeroed first, so scan, which ignores the result, reads an empty type name and
// index 0 if the call fails.
bool typeInformation(const String& name, DWORD attributes, SHFILEINFOW& information) {
    information = SHFILEINFOW{};
    return ::SHGetFileInfoW(toWChar(name).wideData(), attributes, &information, sizeof information,
                            typeInformationFlags) != 0;
}

/// The association text, or the null String when the shell has none.
String association(ASSOCF flags, ASSOCSTR what, const String& extension) {
    wchar_t buffer[associationCapacity] = {};
    DWORD length = associationCapacity;
    if (::AssocQueryStringW(flags, what, toWChar(extension).wideData(), nullptr, buffer, &length) != S_OK)
        return String(String::null);
    return fromWChar(buffer);
}

String standardIconLocation(std::int32_t kind) {
    return getIconFactory()->getStandardIconURI(kind)->getPath();
}

P<CFileType> typeWithExtension(const String& extension) {
    auto type = makeP<CFileType>();
    type->addExtension(extension.ptr().get());
    return type;
}

} // namespace

// Decides by length, then by first character: ".txt" is included, "*" is skipped as too short, and
// "CLSID" ends the scan because 'C' sorts after '.'. A one-character name never ends it.
ClassKeyPlace classKeyPlace(const String& name) {
    if (name->length() < 2)
        return ClassKeyPlace::Skip;
    const CodePoint first = name->charAt(0);
    if (first == '.')
        return ClassKeyPlace::Include;
    // Names such as "$x" sort before the extensions; only a name after them ends the list.
    return first < '.' ? ClassKeyPlace::Skip : ClassKeyPlace::End;
}

CFileTypesManager::CFileTypesManager() = default;

CFileTypesManager::CFileTypesManager(PerceivedTypeFunction perceivedType)
    : perceivedTypeGiven_(true), perceivedType_(perceivedType) {}

CFileTypesManager::PerceivedTypeFunction CFileTypesManager::perceivedTypeFunction() const {
    // The flag tells a null function that was given on purpose from none given; the former must
    // not lead to the lookup. The result may be null, so scan tests it before calling.
    if (perceivedTypeGiven_)
        return perceivedType_;
    PerceivedTypeFunction function = nullptr;
    lookUpFunction(::GetModuleHandleW(L"shlwapi.dll"), "AssocGetPerceivedType", function);
    return function;
}

String CFileTypesManager::getCategoryName(std::int32_t perceivedType) {
    struct Name {
        std::int32_t type;
        const char* key;
        const char* english;
    };
    static const Name names[] = {
        {PERCEIVED_TYPE_TEXT, "tavo.CFileTypesManager.TextFiles", "Text Files"},
        {PERCEIVED_TYPE_IMAGE, "tavo.CFileTypesManager.ImageFiles", "Image Files"},
        {PERCEIVED_TYPE_AUDIO, "tavo.CFileTypesManager.AudioFiles", "Audio Files"},
        {PERCEIVED_TYPE_VIDEO, "tavo.CFileTypesManager.VideoFiles", "Video Files"},
        {PERCEIVED_TYPE_COMPRESSED, "tavo.CFileTypesManager.CompressedFiles", "Compressed Files"},
        {PERCEIVED_TYPE_SYSTEM, "tavo.CFileTypesManager.SystemFiles", "System Files"},
    };
    for (const Name& name : names)
        if (name.type == perceivedType)
            return localized(String(name.key), String(name.english));
    return String(String::null);
}

bool CFileTypesManager::enumerateFileTypes(IFileTypeListener* listener, std::int32_t userValue) {
    // A null listener still causes the first scan, which fills the list for later calls.
    if (!scanned_)
        return scan(listener, userValue);
    if (listener)
        for (const P<IFileType>& type : types_)
            if (!listener->onFileType(type.get(), userValue))
                return false;
    return true;
}

bool CFileTypesManager::scan(IFileTypeListener* listener, std::int32_t userValue) {
    // A scan stopped by its listener leaves entries behind. Both containers must be emptied
    // together, since the groups hold positions in types_.
    types_.clear();
    perceivedGroups_.clear();
    const PerceivedTypeFunction perceived = perceivedTypeFunction();
    wchar_t buffer[classKeyCapacity];
    for (DWORD index = 0;; ++index) {
        // The call overwrites length with the name's length, so the full capacity has to be
        // restored each round.
        DWORD length = classKeyCapacity;
        if (::RegEnumKeyExW(HKEY_CLASSES_ROOT, index, buffer, &length, nullptr, nullptr, nullptr, nullptr) !=
            ERROR_SUCCESS)
            break;
        const String name = fromWChar(buffer, static_cast<int>(length));
        const ClassKeyPlace place = classKeyPlace(name);
        if (place == ClassKeyPlace::Skip)
            continue;
        if (place == ClassKeyPlace::End)
            break;
        SHFILEINFOW information;
        typeInformation(name, FILE_ATTRIBUTE_NORMAL, information);
        auto type = typeWithExtension(name);
        type->setDescription(fromWChar(information.szTypeName));
        type->setIconIndex(information.iIcon);
        PERCEIVED perceivedType = PERCEIVED_TYPE_UNSPECIFIED;
        PERCEIVEDFLAG flags = 0;
        if (perceived && perceived(toWChar(name).wideData(), &perceivedType, &flags, nullptr) == S_OK) {
            type->setPerceivedType(perceivedType);
            // The position is taken before the type is appended: with three types stored, 3 is
            // recorded and the push_back below makes it types_[3].
            perceivedGroups_[perceivedType].push_back(static_cast<std::int32_t>(types_.size()));
        }
        types_.push_back(type);
        // Returning here leaves scanned_ false and adds no groups, so the next enumeration starts
        // again from the first key.
        if (listener && !listener->onFileType(type.get(), userValue))
            return false;
    }
    // Groups come last, after every member has its position; appending them leaves the recorded
    // positions valid. Perceived types missing from groupOrder get no group.
    for (std::int32_t perceivedType : groupOrder)
        addCategoryGroup(listener, userValue, perceivedType);
    scanned_ = true;
    return true;
}

bool CFileTypesManager::addCategoryGroup(IFileTypeListener* listener, std::int32_t userValue,
                                         std::int32_t perceivedType) {
    auto group = makeP<CFileType>();
    group->setDescription(getCategoryName(perceivedType));
    group->setPerceivedType(perceivedType);
    group->setCategory(true);
    // A perceived type nobody had yields an empty vector here, hence no extensions and no group.
    for (std::int32_t position : perceivedGroups_[perceivedType]) {
        auto* member = interfaceCastOrThrow<CFileType>(types_[static_cast<std::size_t>(position)].get());
        // The first member index above 0 wins: from -1, members with 0, 0, 5 and 7 lead to 0, 0, 5
        // and then stay at 5. If none is above 0, the last member's index remains.
        if (group->getIconIndex() <= 0)
            group->setIconIndex(member->getIconIndex());
        P<IConstEnum> extensions = member->getExtensions();
        while (extensions->hasNext())
            group->addExtension(const_cast<IBase*>(extensions->nextConst().get()));
    }
    if (group->getExtensionCount() == 0)
        return true;
    types_.push_back(group);
    return listener ? listener->onFileType(group.get(), userValue) : true;
}

// Tries the association's icon location, then the system image list, then the standard document
// icon. Null results are not cached, so such an extension is looked up afresh each time. A cached
// type keeps the spelling of the first request: after ".TXT", a request for ".txt" returns the
// type listing ".TXT".
P<IFileType> CFileTypesManager::getFileType(const String& extension) {
    const String key = extension.toLower();
    if (auto cached = cache_.find(key); cached != cache_.end())
        return cached->second;
    if (extension->isEmpty())
        return P<IFileType>();
    const String description = association(ASSOCF_INIT_DEFAULTTOSTAR, ASSOCSTR_FRIENDLYDOCNAME, extension);
    if (description->isNull())
        return P<IFileType>();
    String iconLocation;
    if (extension->equalsIgnoreCase(".exe")) {
        iconLocation = standardIconLocation(ProgramIcon);
    } else {
        const String icon =
            association(ASSOCF_INIT_IGNOREUNKNOWN | ASSOCF_INIT_DEFAULTTOSTAR, ASSOCSTR_DEFAULTICON, extension);
        if (!icon->isNull()) {
            // Quotes would become part of the path: "C:\a\b.dll",2 in quotes turns into
            // C:\a\b.dll,2, with the icon index kept.
            iconLocation = icon.replace("\"", "").replace("'", "");
        } else {
            // Builds a file-like name for the shell, so ".txt" is asked as "*.txt".
            const String name = extension->startsWith("*") ? key : String("*") + key;
            SHFILEINFOW information;
            // Index 0 is not accepted here and falls through to the document icon. On success the
            // description is the record's type name, not the association text read above.
            if (typeInformation(name, FILE_ATTRIBUTE_NORMAL, information) && information.iIcon > 0) {
                auto type = makeP<CFileType>(information);
                type->addExtension(extension.ptr().get());
                cache_[key] = type;
                return type;
            }
            iconLocation = standardIconLocation(DocumentIcon);
        }
    }
    if (description->isEmpty() || iconLocation->isEmpty())
        return P<IFileType>();
    auto type = typeWithExtension(extension);
    type->setDescription(description);
    // The host stays, so an icon on a network share names that share.
    P<IURI> location = fromNativePath(iconLocation);
    const String host = location->getHost()->isEmpty() ? String(String::null) : location->getHost();
    type->setIconURI(makeURI(String("winresicon"), location->getPath(), host, String(String::null),
                             String(String::null), String(String::null), String(String::null))
                         .get());
    cache_[key] = type;
    return type;
}

// Most files share the type of their extension. Folders, .exe and .lnk files are looked up and
// cached by their full lower-case path, in the same cache_ that holds the extensions.
P<IFileType> CFileTypesManager::getFileTypeOfFile(const IURI* uri) {
    const String extension = uri->getExtension().toLower();
    const bool folder = uri->isFolder();
    if (!folder && !extension->equals(".exe") && !extension->equals(".lnk"))
        return getFileType(extension);
    const String path = toNativePath(*uri, false);
    const String key = path.toLower();
    if (auto cached = cache_.find(key); cached != cache_.end())
        return cached->second;
    SHFILEINFOW information;
    // The attribute tells the shell whether the path means a folder or a file, as it does not
    // check the disk.
    if (!typeInformation(path, folder ? FILE_ATTRIBUTE_DIRECTORY : FILE_ATTRIBUTE_NORMAL, information))
        return P<IFileType>();
    auto type = typeWithExtension(extension);
    type->setDescription(fromWChar(information.szTypeName));
    type->setIconIndex(information.iIcon);
    // getFileType searches the cache before it rejects an empty extension, so an entry under the
    // empty key would be returned there.
    if (!key->isEmpty())
        cache_[key] = type;
    return type;
}

} // namespace tavo::win32

namespace tavo {

// Each call makes a separate manager with an empty cache and no scan done; getFileTypesManager
// goes through the service lookup instead.
P<IFileTypesManager> makeFileTypesManager() {
    return makeP<win32::CFileTypesManager>();
}

P<IFileTypesManager>& createFileTypesManagerService(P<IFileTypesManager>& service) {
    service = makeFileTypesManager();
    return service;
}

P<IFileTypesManager>& getFileTypesManager() {
    // The variable's address serves as the service's key; its value is not used.
    static const char key = 0;
    return getService<IFileTypesManager>(&key, createFileTypesManagerService);
}

} // namespace tavo
