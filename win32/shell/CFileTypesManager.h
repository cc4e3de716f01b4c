#pragma once
#include "core/object/CObject.h"
#include "core/text/String.h"
#include "win32/shell/IFileTypes.h"
#include <map>
#include <vector>
#include <windows.h>

#include <shlwapi.h>

namespace tavo::win32 {

/// The file types of the shell's associations and of the extension keys of HKEY_CLASSES_ROOT. Types
/// are cached by lower-case extension or path and never forgotten; a complete scan is kept too.
class CFileTypesManager : public CObject, public virtual IFileTypesManager {
public:
    using PerceivedTypeFunction = HRESULT(WINAPI*)(PCWSTR extension, PERCEIVED* type, PERCEIVEDFLAG* flags,
                                                   PWSTR* text);

    /// Perceived types come from the shell's light-weight library, when it is loaded and has them.
    CFileTypesManager();
    /// Perceived types come from the given function; none reads none.
    explicit CFileTypesManager(PerceivedTypeFunction perceivedType);

    /// The first scan hands each type to the listener as it is found and stops when the listener
    /// answers false; its answers for the category groups are not asked for. Later calls hand the
    /// kept types again, groups included, and stop at the first false.
    bool enumerateFileTypes(IFileTypeListener* listener, std::int32_t userValue) override;
    P<IFileType> getFileType(const String& extension) override;
    P<IFileType> getFileTypeOfFile(const IURI* uri) override;

    /// The localised name of a perceived type's group; the null String for types without a group.
    static String getCategoryName(std::int32_t perceivedType);

private:
    bool scan(IFileTypeListener* listener, std::int32_t userValue);
    bool addCategoryGroup(IFileTypeListener* listener, std::int32_t userValue, std::int32_t perceivedType);
    PerceivedTypeFunction perceivedTypeFunction() const;

    bool scanned_ = false;
    std::vector<P<IFileType>> types_;
    std::map<std::int32_t, std::vector<std::int32_t>> perceivedGroups_;
    std::map<String, P<IFileType>> cache_;
    bool perceivedTypeGiven_ = false;
    PerceivedTypeFunction perceivedType_ = nullptr;
};

/// Whether a key of HKEY_CLASSES_ROOT, which lists extensions first and sorted, belongs to the
/// scan (Include), comes before the extensions (Skip) or follows them (End).
enum class ClassKeyPlace { Skip, Include, End };
ClassKeyPlace classKeyPlace(const String& name);

} // namespace tavo::win32
