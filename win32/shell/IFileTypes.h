#pragma once
#include "core/object/IBase.h"
#include "core/object/P.h"
#include "core/text/String.h"
#include <cstdint>

namespace tavo {

class IURI;
class IConstEnum;

/// A kind of file: its description as the shell shows it, its icon and the extensions of it.
class IFileType : public virtual IBase {
public:
    virtual P<IURI> getIconURI() = 0;
    virtual String getDescription() = 0;
    /// The extensions as Strings, dot included, in the order they were found.
    virtual P<IConstEnum> getExtensions() = 0;
};

class IWin32FileType : public virtual IFileType {
public:
    /// A group of the types of one perceived type, such as "Image Files".
    virtual bool isCategory() = 0;
    /// A Windows PERCEIVED_TYPE value; 0 when none was read.
    virtual std::int32_t getPerceivedType() = 0;
};

class IFileTypeListener : public virtual IBase {
public:
    /// False asks the enumeration to stop.
    virtual bool onFileType(IFileType* type, std::int32_t userValue) = 0;
};

/// The file types of the system, kept once found for the life of the process.
class IFileTypesManager : public virtual IBase {
public:
    /// Hands every type to the listener, the category groups last; false when the listener stopped it.
    virtual bool enumerateFileTypes(IFileTypeListener* listener, std::int32_t userValue) = 0;
    /// The type of an extension given with its dot; null when the system knows none.
    virtual P<IFileType> getFileType(const String& extension) = 0;
    virtual P<IFileType> getFileTypeOfFile(const IURI* uri) = 0;
};

} // namespace tavo
