#include "core/errors/CObjectError.h"
#include "core/text/String.h"
#include "win32/system/CSystem.h"

namespace tavo::win32 {

// File services by URI; not built yet. Each raises CMethodNotImplementedError.

void CSystem::openURI(const IURI*) {
    raiseNotYetBuilt("CSystem::openURI");
}

P<IURI> CSystem::getAssociatedExecutable(const IURI*) {
    raiseNotYetBuilt("CSystem::getAssociatedExecutable");
}

P<IURI> CSystem::getCurrentFolder() {
    raiseNotYetBuilt("CSystem::getCurrentFolder");
}

P<IURI> CSystem::createTemporaryFile(const String&, const String&) {
    raiseNotYetBuilt("CSystem::createTemporaryFile");
}

void CSystem::deleteTemporaryFiles() {
    raiseNotYetBuilt("CSystem::deleteTemporaryFiles");
}

P<IURI> CSystem::createUniqueFile(const IURI*, const String&, const String&) {
    raiseNotYetBuilt("CSystem::createUniqueFile");
}

P<IURI> CSystem::createTemporaryFolder(const String&, const String&) {
    raiseNotYetBuilt("CSystem::createTemporaryFolder");
}

P<IURI> CSystem::createUniqueFolder(const IURI*, const String&, const String&) {
    raiseNotYetBuilt("CSystem::createUniqueFolder");
}

bool CSystem::fileExists(const IURI*) {
    raiseNotYetBuilt("CSystem::fileExists");
}

bool CSystem::folderExists(const IURI*) {
    raiseNotYetBuilt("CSystem::folderExists");
}

std::int64_t CSystem::getFileSize(const IURI*) {
    raiseNotYetBuilt("CSystem::getFileSize");
}

P<IFileInformation> CSystem::getFileInformation(const IURI*) {
    raiseNotYetBuilt("CSystem::getFileInformation");
}

void CSystem::moveFile(const IURI*, const IURI*, bool, IProgress*) {
    raiseNotYetBuilt("CSystem::moveFile");
}

void CSystem::moveFileNoProgress(const IURI*, const IURI*, bool) {
    raiseNotYetBuilt("CSystem::moveFileNoProgress");
}

void CSystem::moveFolder(const IURI*, const IURI*, bool) {
    raiseNotYetBuilt("CSystem::moveFolder");
}

void CSystem::copyFile(const IURI*, const IURI*, bool, IProgress*) {
    raiseNotYetBuilt("CSystem::copyFile");
}

void CSystem::copyFileNoProgress(const IURI*, const IURI*, bool) {
    raiseNotYetBuilt("CSystem::copyFileNoProgress");
}

P<IURI> CSystem::copyFileLocal(const IURI*, const IURI*, IProgress*) {
    raiseNotYetBuilt("CSystem::copyFileLocal");
}

bool CSystem::deleteFile(const IURI*) {
    raiseNotYetBuilt("CSystem::deleteFile");
}

bool CSystem::deleteFileUndoable(const IURI*) {
    raiseNotYetBuilt("CSystem::deleteFileUndoable");
}

bool CSystem::deleteFolder(const IURI*) {
    raiseNotYetBuilt("CSystem::deleteFolder");
}

bool CSystem::deleteFolderRecursive(const IURI*) {
    raiseNotYetBuilt("CSystem::deleteFolderRecursive");
}

bool CSystem::deleteFolderUndoable(const IURI*) {
    raiseNotYetBuilt("CSystem::deleteFolderUndoable");
}

bool CSystem::createFolder(const IURI*, bool) {
    raiseNotYetBuilt("CSystem::createFolder");
}

P<CFileTimes> CSystem::getFileTimes(const IURI*) {
    raiseNotYetBuilt("CSystem::getFileTimes");
}

String CSystem::makeValidFileName(const String&, const String&) {
    raiseNotYetBuilt("CSystem::makeValidFileName");
}

String CSystem::makeValidPath(const String&, const String&, bool) {
    raiseNotYetBuilt("CSystem::makeValidPath");
}

P<IURI> CSystem::mapTargetURI(const IURI*, const IURI*, const IURI*) {
    raiseNotYetBuilt("CSystem::mapTargetURI");
}

} // namespace tavo::win32
