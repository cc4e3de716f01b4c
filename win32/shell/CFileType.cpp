/*
 * Holds one file type's description, perceived type, extensions and icon, where the icon is either
 * a system image list index or a stored URI.
 */
#include "win32/shell/CFileType.h"
#include "core/text/StringConversions.h"
#include "core/uri/IURI.h"
#include "data/collections/CArray.h"
#include "data/collections/IArray.h"
#include "data/collections/IEnum.h"
#include "win32/shell/CIconFactory.h"

namespace tavo::win32 {

CFileType::CFileType() : extensions_(makeEmptyArray()) {}

CFileType::CFileType(const SHFILEINFOW& information)
    : description_(fromWChar(information.szTypeName)), extensions_(makeEmptyArray()), iconIndex_(information.iIcon) {}

// Keeps a clone, not the caller's object; null clears the stored URI.
void CFileType::setIconURI(const IURI* uri) {
    iconURI_ = uri ? uri->clone() : P<IURI>();
}

void CFileType::setDescription(const String& description) {
    description_ = description;
}

void CFileType::setPerceivedType(std::int32_t perceivedType) {
    perceivedType_ = perceivedType;
}

void CFileType::addExtension(IBase* text) {
    extensions_->add(P<IBase>(text));
}

std::int32_t CFileType::getExtensionCount() const {
    return extensions_->getCount();
}

// Index 0 is a real icon here and hides iconURI_; just a negative index, such as the initial -1,
// lets the stored URI through.
P<IURI> CFileType::getIconURI() {
    return iconIndex_ >= 0 ? makeSystemIconURI(iconIndex_) : iconURI_;
}

P<IConstEnum> CFileType::getExtensions() {
    return enumerateArray(extensions_);
}

} // namespace tavo::win32
