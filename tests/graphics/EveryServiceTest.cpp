// Every shared service of the module is served: each accessor creates its service once and hands out the same one.
#include "core/localizer/IStringLocalizer.h"
#include "core/numbers/CMersenneTwisterRandomNumberGenerator.h"
#include "core/services/CGlobalObjFactory.h"
#include "core/services/IPathes.h"
#include "core/services/ISystem.h"
#include "core/services/ITimeManager.h"
#include "core/services/IUniqueNumberGenerator.h"
#include "core/services/Services.h"
#include "core/text/CharEncodings.h"
#include "core/text/TextServices.h"
#include "core/threading/CThreadLocalStorage.h"
#include "core/threading/CThreadLocalStorageManager.h"
#include "core/threading/ISignal.h"
#include "core/threading/ISimpleThreadLocalStorage.h"
#include "core/threading/IThreadManager.h"
#include "data/filesystem/IFileSystemManager.h"
#include "data/stores/IValueStore.h"
#include "data/streams/IStreamFactory.h"
#include "graphics/elements/CFreeFormManager.h"
#include "graphics/language/CLanguageManager.h"
#include "graphics/skin/CSkinManager.h"
#include "win32/shell/IFileTypes.h"
#include "win32/shell/IIconFactory.h"
#include "wxutil/src/wxutil/CLanguageManager.h"

#include <gtest/gtest.h>
#include <set>
#include <vector>

namespace {

using namespace tavo;

// T is deduced from the accessor's return type, so accessors can be passed by name. The untyped
// address lets services of unrelated types be compared with one another.
template <class T>
const void* servedTwice(P<T>& (*accessor)()) {
    // Has to be a reference: the address compared below is that of the accessor's own P, and a
    // local copy would have a different one.
    P<T>& first = accessor();
    EXPECT_TRUE(first) << typeid(T).name();
    EXPECT_EQ(&first, &accessor()) << typeid(T).name() << ": one cell for the life of the registry";
    return first.get();
}

TEST(EveryService, IsServedOnceThroughItsAccessor) {
    // Holds plain addresses and keeps nothing alive. The braces run the calls from top to bottom,
    // so the accessors are first used in this order. The two getLanguageManager entries come from
    // different namespaces and must serve different objects.
    const std::vector<const void*> services{
        servedTwice(getSystem),
        servedTwice(getFileSystemManager),
        servedTwice(getStreamManager),
        servedTwice(getValueStoreManager),
        servedTwice(getStringLocalizer),
        servedTwice(getPathes),
        servedTwice(getTimeManager),
        servedTwice(getThreadManager),
        servedTwice(getSignalFactory),
        servedTwice(getSimpleThreadLocalStorageFactory),
        servedTwice(getIconFactory),
        servedTwice(getFileTypesManager),
        servedTwice(graphics::getUniqueNumberGenerator),
        servedTwice(getThreadLocalStorage),
        servedTwice(getThreadLocalStorageManager),
        servedTwice(getLatin1CharEncoding),
        servedTwice(getUTF8CharEncoding),
        servedTwice(getUTF16CharEncoding),
        servedTwice(getUTF32CharEncoding),
        servedTwice(getCPCharEncoding),
        servedTwice(getEmptyUTF8String),
        servedTwice(getNullCPString),
        servedTwice(getNullUTF32String),
        servedTwice(getNullUTF8String),
        servedTwice(getNullWCharString),
        servedTwice(getNullLatin1String),
        servedTwice(getNullUTF16String),
        servedTwice(graphics::getSkinManager),
        servedTwice(graphics::getFreeFormManager),
        servedTwice(graphics::getLanguageManager),
        servedTwice(wxutil::getLanguageManager),
    };
    // A set drops repeats, so two accessors that serve one object make it smaller than the list.
    // It would not reveal a single null service, which stays in the set as one more value; the
    // check in servedTwice catches that.
    std::set<const void*> distinct(services.begin(), services.end());
    EXPECT_EQ(distinct.size(), services.size()) << "each key holds a service of its own";
}

} // namespace
