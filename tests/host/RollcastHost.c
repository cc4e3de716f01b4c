/* A host in plain C that knows rollcast.dll only through rollcast.h and its exports, and lives as a video editor
 * does: it loads the module by its full path, renders on threads of its own, ends while frames render, unloads the
 * module while its threads live on and loads it again. Each case is one run of the program; the last line it prints
 * begins with the case's name and "ok" when everything held, and the exit status is 0 only then.
 *
 *     rollcast_host frame DLL                 one frame, checked pixel by pixel
 *     rollcast_host threads DLL ROUNDS        two filters on two fresh threads per round, against lone frames
 *     rollcast_host exit DLL SKINURI HOW      ends (return, exit, ExitProcess) while another thread renders
 *     rollcast_host unload DLL SKINURI        a worker makes the first filter; the module goes; the worker's
 *                                             windows get a display change
 *     rollcast_host com DLL                   the COM state of the threads that call the module
 *     rollcast_host reload DLL COUNT FRAMES FLOOR
 *                                             heap kept per load and unload, with or without a frame each time,
 *                                             against the module FLOOR of the compiler's runtime alone
 *     rollcast_host many DLL THREADS ROUNDS   each thread makes, opens, renders and releases filters of its own
 *     rollcast_host interleave DLL            frames of several filters begun on one thread and ended in another
 *                                             order, one on another thread, a filter released meanwhile
 *     rollcast_host orphan DLL SKINURI HOW    the module goes while the worker that made the first filters is
 *                                             blocked (HOW blocked) or has ended (HOW ended)
 *     rollcast_host worker DLL SKINURI COUNT  worker threads load, use and unload the module, COUNT times each
 *     rollcast_host copies DLL SKINURI        two copies of the module under other names in two folders at once
 *     rollcast_host pump DLL SKINURI          the thread that made the hidden windows runs its own message loop
 *                                             and renders from it while other threads render
 *     rollcast_host handler DLL SKINURI WHERE one of that thread's message handlers, run while the module's
 *                                             timer dispatches, frees the module (WHERE here) or has another
 *                                             thread free it (WHERE elsewhere)
 */
#include "plugin/rollcast.h"

#include <windows.h>

#include <objbase.h>

#include <stdio.h>
#include <stdlib.h>
#include <string.h>

typedef int(ROLLCAST_CALL* InitFunction)(void**);
typedef int(ROLLCAST_CALL* SetFunction)(void*, const char*, const char*);
typedef int(ROLLCAST_CALL* FilterFunction)(void*);
typedef int(ROLLCAST_CALL* BeginFunction)(void*, double, unsigned char**, int*);
typedef const char*(ROLLCAST_CALL* ErrorFunction)(void*);

/* The exports of one loaded copy of the module. A thread works with the copy it names, or else with the first. */
struct Api {
    HMODULE handle;
    InitFunction initInfoStore;
    SetFunction setParam;
    FilterFunction openFilter;
    BeginFunction beginReadFrame;
    FilterFunction endReadFrame;
    FilterFunction releaseInfoStore;
    ErrorFunction getLastError;
};

static struct Api primary;
static __thread struct Api* threadApi;

#define API (threadApi ? threadApi : &primary)
#define module (API->handle)
#define initInfoStore (API->initInfoStore)
#define setParam (API->setParam)
#define openFilter (API->openFilter)
#define beginReadFrame (API->beginReadFrame)
#define endReadFrame (API->endReadFrame)
#define releaseInfoStore (API->releaseInfoStore)
#define getLastError (API->getLastError)

static int loadModule(const wchar_t* path) {
    module = LoadLibraryW(path);
    if (!module) {
        printf("LoadLibraryW failed with error %lu\n", GetLastError());
        return 0;
    }
    initInfoStore = (InitFunction)(void*)GetProcAddress(module, "mfilter_initInfoStore");
    setParam = (SetFunction)(void*)GetProcAddress(module, "mfilter_setParam");
    openFilter = (FilterFunction)(void*)GetProcAddress(module, "mfilter_open");
    beginReadFrame = (BeginFunction)(void*)GetProcAddress(module, "mfilter_beginReadFrame");
    endReadFrame = (FilterFunction)(void*)GetProcAddress(module, "mfilter_endReadFrame");
    releaseInfoStore = (FilterFunction)(void*)GetProcAddress(module, "mfilter_releaseInfoStore");
    getLastError = (ErrorFunction)(void*)GetProcAddress(module, "mfilter_getLastError");
    return initInfoStore && setParam && openFilter && beginReadFrame && endReadFrame && releaseInfoStore && getLastError;
}

/* Standard base64 without padding, as "plugindata" and attachments want it; the result is the caller's. */
static char* base64(const char* text) {
    static const char alphabet[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
    size_t length = strlen(text), at = 0, i;
    char* out = malloc(length * 4 / 3 + 4);
    for (i = 0; i + 2 < length; i += 3) {
        unsigned group = (unsigned char)text[i] << 16 | (unsigned char)text[i + 1] << 8 | (unsigned char)text[i + 2];
        out[at++] = alphabet[group >> 18];
        out[at++] = alphabet[(group >> 12) & 63];
        out[at++] = alphabet[(group >> 6) & 63];
        out[at++] = alphabet[group & 63];
    }
    if (length - i == 1) {
        unsigned group = (unsigned char)text[i] << 16;
        out[at++] = alphabet[group >> 18];
        out[at++] = alphabet[(group >> 12) & 63];
    } else if (length - i == 2) {
        unsigned group = (unsigned char)text[i] << 16 | (unsigned char)text[i + 1] << 8;
        out[at++] = alphabet[group >> 18];
        out[at++] = alphabet[(group >> 12) & 63];
        out[at++] = alphabet[(group >> 6) & 63];
    }
    out[at] = 0;
    return out;
}

/* A page of credits: a line of rich text, a framed bar with a pen of its own and a page number in the text. */
static char* pageDocument(int page, unsigned red, unsigned green, unsigned blue) {
    char richText[1024], document[4096];
    char* attachment;
    snprintf(richText, sizeof richText,
             "<?xml version=\"1.0\" encoding=\"UTF-8\"?><richtext version=\"1.0.0.0\" "
             "xmlns=\"http://www.wxwidgets.org\"><paragraphlayout textcolor=\"#FAF8F0\" fontsize=\"%d\" "
             "fontstyle=\"90\" fontweight=\"%d\" fontunderlined=\"0\" fontface=\"Arial\" alignment=\"2\">"
             "<paragraph alignment=\"2\"><text>Page %d of the credits</text></paragraph></paragraphlayout></richtext>",
             6 + page % 3, page % 2 ? 92 : 90, page);
    attachment = base64(richText);
    snprintf(document, sizeof document,
             "<?xml version=\"1.0\" encoding=\"UTF-8\"?><document version=\"1\">"
             "<content-box x=\"0\" y=\"0\" width=\"100\" height=\"56.25\"/>"
             "<rectangle unique=\"%d\" type=\"rectangle\"><center x=\"50\" y=\"40\"/><size width=\"%d\" height=\"8\"/>"
             "<brush style=\"100\"><color red=\"%u\" green=\"%u\" blue=\"%u\" alpha=\"255\"/></brush>"
             "<pen style=\"100\" width=\"%d\"><color red=\"255\" green=\"255\" blue=\"0\" alpha=\"255\"/></pen>"
             "</rectangle><text unique=\"%d\" type=\"text\"><center x=\"50\" y=\"15\"/><size width=\"90\" height=\"8\"/>"
             "<attachment-richtextbuffer><![CDATA[%s]]></attachment-richtextbuffer></text></document>",
             100 + page * 2, 20 + page * 8, red, green, blue, 1 + page % 3, 101 + page * 2, attachment);
    free(attachment);
    return base64(document);
}

/* FNV-1a over the frame's rows, top to bottom. */
static unsigned frameHash(const unsigned char* pixels, int stride, int width, int height) {
    unsigned hash = 2166136261u;
    int x, y;
    for (y = 0; y < height; ++y)
        for (x = 0; x < width * 4; ++x)
            hash = (hash ^ pixels[(ptrdiff_t)y * stride + x]) * 16777619u;
    return hash;
}

enum { pageCount = 8, frameWidth = 192, frameHeight = 108 };

struct Paged {
    void* filter;
    unsigned reference[pageCount];
    int mismatches;
};

static void* pagedFilter(int shade) {
    void* filter = NULL;
    char name[32];
    int page;
    char size[16];
    initInfoStore(&filter);
    snprintf(size, sizeof size, "%d", frameWidth);
    setParam(filter, "width", size);
    snprintf(size, sizeof size, "%d", frameHeight);
    setParam(filter, "height", size);
    setParam(filter, "duration", "80");
    setParam(filter, "backgroundtype", "bt_singlecolor");
    setParam(filter, "color", shade ? "#203040" : "#402010");
    for (page = 0; page < pageCount; ++page) {
        char* data = pageDocument(page, shade ? 40u : 200u, 120u, shade ? 220u : 30u);
        snprintf(name, sizeof name, "plugindata_%d", page);
        setParam(filter, name, data);
        free(data);
    }
    if (openFilter(filter) != 0)
        printf("open failed: %s\n", getLastError(filter));
    return filter;
}

/* The middle of each page: the page fully shown. */
static unsigned renderPage(void* filter, int page) {
    unsigned char* pixels = NULL;
    int stride = 0;
    unsigned hash = 0;
    if (beginReadFrame(filter, page * 10.0 + 5.0, &pixels, &stride) == 0 && pixels)
        hash = frameHash(pixels, stride, frameWidth, frameHeight);
    endReadFrame(filter);
    return hash;
}

static DWORD WINAPI renderPages(void* argument) {
    struct Paged* paged = argument;
    int page;
    for (page = 0; page < pageCount; ++page)
        if (renderPage(paged->filter, page) != paged->reference[page])
            ++paged->mismatches;
    return 0;
}

static int threadsCase(int rounds) {
    struct Paged filters[2];
    int i, page, round, mismatches = 0;
    for (i = 0; i < 2; ++i) {
        filters[i].filter = pagedFilter(i);
        filters[i].mismatches = 0;
        for (page = 0; page < pageCount; ++page)
            filters[i].reference[page] = renderPage(filters[i].filter, page);
    }
    for (round = 0; round < rounds; ++round) {
        HANDLE threads[2];
        for (i = 0; i < 2; ++i)
            threads[i] = CreateThread(NULL, 0, renderPages, &filters[i], 0, NULL);
        WaitForMultipleObjects(2, threads, TRUE, INFINITE);
        for (i = 0; i < 2; ++i)
            CloseHandle(threads[i]);
    }
    for (i = 0; i < 2; ++i) {
        mismatches += filters[i].mismatches;
        releaseInfoStore(filters[i].filter);
    }
    FreeLibrary(module);
    if (filters[0].reference[0] == filters[1].reference[0] || filters[0].reference[0] == filters[0].reference[1]) {
        printf("threads: the filters' pages are not told apart\n");
        return 1;
    }
    printf("threads: %s, %d rounds, %d frames differ from the lone ones\n", mismatches ? "failed" : "ok", rounds,
           mismatches);
    return mismatches != 0;
}

/* A new filter with the parameters, given as name and value, NULL after the last, and one page. */
static void* newFilter(const char* const* parameters, char* page) {
    void* filter = NULL;
    initInfoStore(&filter);
    for (; *parameters; parameters += 2)
        setParam(filter, parameters[0], parameters[1]);
    setParam(filter, "plugindata", page);
    free(page);
    return filter;
}

static int frameCase(void) {
    static const char* const parameters[] = {"width", "64", "height", "36", "duration", "10", "backgroundtype",
                                             "bt_singlecolor", "color", "#102040", NULL};
    void* filter = newFilter(parameters, pageDocument(0, 0, 255, 0));
    unsigned char* pixels = NULL;
    int stride = 0;
    unsigned left, centre;
    if (openFilter(filter) != 0 || beginReadFrame(filter, 5.0, &pixels, &stride) != 0 || !pixels) {
        printf("frame: failed: %s\n", getLastError(filter));
        return 1;
    }
    /* The background at the left edge, the green bar in the middle (row 25 of 36 is document y 39). */
    memcpy(&left, pixels + (ptrdiff_t)25 * stride, 4);
    memcpy(&centre, pixels + (ptrdiff_t)25 * stride + 32 * 4, 4);
    endReadFrame(filter);
    releaseInfoStore(filter);
    FreeLibrary(module);
    if (left != 0xFF102040u || centre != 0xFF00FF00u) {
        printf("frame: failed, pixels %08X and %08X\n", left, centre);
        return 1;
    }
    printf("frame: ok\n");
    return 0;
}

static volatile LONG framesRendered;

static DWORD WINAPI renderForever(void* filter) {
    double time = 0.0;
    /* Until the process ends under it. */
    for (;;) {
        unsigned char* pixels = NULL;
        int stride = 0;
        beginReadFrame(filter, time, &pixels, &stride);
        endReadFrame(filter);
        InterlockedIncrement(&framesRendered);
        time = time > 19.0 ? 0.0 : time + 0.37;
        if (framesRendered < 0)
            return 1;
    }
}

static void* scrollingFilter(const char* skin) {
    const char* const parameters[] = {"width", "320", "height",         "180",       "duration", "20",
                                      "type",  "ct_scrolling", "backgroundtype", "bt_gradient", "skinpath", skin,
                                      NULL};
    void* filter = newFilter(parameters, pageDocument(1, 90, 90, 200));
    openFilter(filter);
    return filter;
}

static int exitCase(const char* skin, const char* how) {
    void* filter = scrollingFilter(skin);
    HANDLE renderer = CreateThread(NULL, 0, renderForever, filter, 0, NULL);
    while (framesRendered < 2)
        Sleep(1);
    CloseHandle(renderer);
    /* The line comes first: what follows is the process's end, with the other thread in the middle of a frame. */
    printf("exit: ok, ending by %s after %ld frames\n", how, framesRendered);
    fflush(stdout);
    if (strcmp(how, "exit") == 0)
        exit(0);
    if (strcmp(how, "ExitProcess") == 0)
        ExitProcess(0);
    return 0;
}

struct Worker {
    const char* skin;
    HANDLE made;
    DWORD thread;
};

static DWORD WINAPI workerMakesTheFirstFilter(void* argument) {
    struct Worker* worker = argument;
    MSG message;
    void* filter = scrollingFilter(worker->skin);
    unsigned char* pixels = NULL;
    int stride = 0;
    beginReadFrame(filter, 10.0, &pixels, &stride);
    endReadFrame(filter);
    releaseInfoStore(filter);
    PeekMessageW(&message, NULL, 0, 0, PM_NOREMOVE); /* the thread's queue exists before the module goes */
    SetEvent(worker->made);
    while (GetMessageW(&message, NULL, 0, 0) > 0) {
        TranslateMessage(&message);
        DispatchMessageW(&message);
    }
    return 0;
}

struct ThreadWindows {
    DWORD thread;
    HWND windows[256];
    int count;
};

static BOOL CALLBACK collectWindow(HWND window, LPARAM argument) {
    struct ThreadWindows* found = (struct ThreadWindows*)argument;
    if (found->count < 256)
        found->windows[found->count++] = window;
    return TRUE;
}

/* The thread's top-level and message-only windows. */
static void threadWindows(struct ThreadWindows* found) {
    HWND window = NULL;
    found->count = 0;
    EnumThreadWindows(found->thread, collectWindow, (LPARAM)found);
    while ((window = FindWindowExW(HWND_MESSAGE, window, NULL, NULL)) != NULL)
        if (GetWindowThreadProcessId(window, NULL) == found->thread && found->count < 256)
            found->windows[found->count++] = window;
}

static int unloadCase(const char* skin) {
    struct Worker worker = {skin, CreateEventW(NULL, TRUE, FALSE, NULL), 0};
    HANDLE thread = CreateThread(NULL, 0, workerMakesTheFirstFilter, &worker, 0, &worker.thread);
    struct ThreadWindows found;
    ULONG_PTR begin, end;
    int i, before, inModule = 0;
    WaitForSingleObject(worker.made, INFINITE);
    found.thread = worker.thread;
    threadWindows(&found);
    before = found.count;
    begin = (ULONG_PTR)module;
    end = begin + ((IMAGE_NT_HEADERS*)(begin + ((IMAGE_DOS_HEADER*)module)->e_lfanew))->OptionalHeader.SizeOfImage;
    FreeLibrary(module);
    if (GetModuleHandleW(L"rollcast.dll")) {
        printf("unload: failed, the module is still loaded\n");
        return 1;
    }
    threadWindows(&found);
    for (i = 0; i < found.count; ++i) {
        ULONG_PTR procedure = (ULONG_PTR)GetWindowLongPtrW(found.windows[i], GWLP_WNDPROC);
        DWORD_PTR answer = 0;
        if (procedure >= begin && procedure < end)
            ++inModule;
        else
            SendMessageTimeoutW(found.windows[i], WM_DISPLAYCHANGE, 32, MAKELPARAM(1920, 1080), SMTO_NORMAL, 5000,
                                &answer);
    }
    PostThreadMessageW(worker.thread, WM_QUIT, 0, 0);
    WaitForSingleObject(thread, INFINITE);
    CloseHandle(thread);
    CloseHandle(worker.made);
    if (inModule) {
        printf("unload: failed, %d of the worker's windows keep their procedure in the unloaded module\n", inModule);
        return 1;
    }
    printf("unload: ok, %d windows on the worker before the unload, %d after\n", before, found.count);
    return 0;
}

/* S_OK: the thread had no apartment; RPC_E_CHANGED_MODE: it is in a single-threaded one; S_FALSE: multi-threaded.
 * What the probe added is taken back. */
static HRESULT apartmentProbe(void) {
    HRESULT result = CoInitializeEx(NULL, COINIT_MULTITHREADED);
    if (SUCCEEDED(result))
        CoUninitialize();
    return result;
}

static void renderOneFrame(void) {
    void* filter = scrollingFilter("file:///C:/");
    unsigned char* pixels = NULL;
    int stride = 0;
    beginReadFrame(filter, 10.0, &pixels, &stride);
    endReadFrame(filter);
    releaseInfoStore(filter);
}

static DWORD WINAPI firstCaller(void* result) {
    renderOneFrame();
    *(HRESULT*)result = apartmentProbe();
    return 0;
}

static DWORD WINAPI singleThreadedCaller(void* result) {
    CoInitializeEx(NULL, COINIT_APARTMENTTHREADED);
    renderOneFrame();
    *(HRESULT*)result = apartmentProbe();
    CoUninitialize();
    return 0;
}

static HRESULT onThread(LPTHREAD_START_ROUTINE routine) {
    HRESULT result = E_FAIL;
    HANDLE thread = CreateThread(NULL, 0, routine, &result, 0, NULL);
    WaitForSingleObject(thread, INFINITE);
    CloseHandle(thread);
    return result;
}

static int comCase(void) {
    HRESULT first, single, multi, afterUnload;
    first = onThread(firstCaller);
    single = onThread(singleThreadedCaller);
    CoInitializeEx(NULL, COINIT_MULTITHREADED);
    renderOneFrame();
    multi = apartmentProbe();
    FreeLibrary(module);
    CoUninitialize();
    afterUnload = apartmentProbe();
    printf("com: %s, first caller %08lX, single-threaded caller %08lX, multi-threaded caller %08lX, after the "
           "unload %08lX\n",
           first == S_OK && single == RPC_E_CHANGED_MODE && multi == S_FALSE && afterUnload == S_OK ? "ok" : "failed",
           (unsigned long)first, (unsigned long)single, (unsigned long)multi, (unsigned long)afterUnload);
    return !(first == S_OK && single == RPC_E_CHANGED_MODE && multi == S_FALSE && afterUnload == S_OK);
}

/* Bytes in use in every heap of the process. */
static long long heapInUse(void) {
    HANDLE heaps[64];
    DWORD count = GetProcessHeaps(64, heaps), i;
    long long used = 0;
    for (i = 0; i < count && i < 64; ++i) {
        PROCESS_HEAP_ENTRY entry;
        entry.lpData = NULL;
        if (!HeapLock(heaps[i]))
            continue;
        while (HeapWalk(heaps[i], &entry))
            if (entry.wFlags & PROCESS_HEAP_ENTRY_BUSY)
                used += entry.cbData;
        HeapUnlock(heaps[i]);
    }
    return used;
}

/* One load and unload of the module, or of the floor module when there is no frame to render. */
static int reloadOnce(const wchar_t* path, int withFrame, int floor) {
    if (floor) {
        HMODULE other = LoadLibraryW(path);
        if (!other)
            return 0;
        FreeLibrary(other);
    } else {
        if (!loadModule(path))
            return 0;
        if (withFrame)
            renderOneFrame();
        FreeLibrary(module);
    }
    return GetModuleHandleW(path) == NULL;
}

/* Heap bytes kept per reload over COUNT reloads, after the first loads have settled what a process keeps once for
 * any module (the loader's and the heaps' own tables); negative when a load or unload failed. */
static double keptPerReload(const wchar_t* path, int count, int withFrame, int floor) {
    enum { warmUp = 100 };
    long long before;
    int i;
    for (i = 0; i < warmUp; ++i)
        if (!reloadOnce(path, withFrame, floor))
            return -1.0;
    before = heapInUse();
    for (i = 0; i < count; ++i)
        if (!reloadOnce(path, withFrame, floor))
            return -1.0;
    return (double)(heapInUse() - before) / count;
}

/* The compiler's runtime linked into a module keeps its thread library's records of the loading thread and of its
 * thread-local storage (about 0.8 KB under Wine), which nothing gives back: the floor module shows that share. Any
 * object of the module's own that stays, or a buffer of the runtime's, shows as more than the floor. */
static int reloadCase(const wchar_t* path, const wchar_t* floorPath, int count, int withFrame) {
    enum { allowance = 128 };
    double floor, kept;
    FreeLibrary(module);
    floor = keptPerReload(floorPath, count, 0, 1);
    kept = keptPerReload(path, count, withFrame, 0);
    if (floor < 0.0 || kept < 0.0)
        return printf("reload: failed to load or unload\n"), 1;
    printf("reload: %s, %d reloads %s, %.1f bytes kept per reload, the runtime alone %.1f\n",
           kept < floor + allowance ? "ok" : "failed", count, withFrame ? "with a frame each" : "without a call", kept,
           floor);
    return kept >= floor + allowance;
}

static unsigned references[2][pageCount];

/* The frames of both shades of paged filter, each rendered alone on this thread. */
static int takeReferences(void) {
    int shade, page;
    for (shade = 0; shade < 2; ++shade) {
        void* filter = pagedFilter(shade);
        for (page = 0; page < pageCount; ++page)
            references[shade][page] = renderPage(filter, page);
        releaseInfoStore(filter);
    }
    return references[0][0] != references[1][0] && references[0][0] != references[0][1] && references[0][0] != 0;
}

struct Churn {
    int shade, rounds, mismatches, failures;
    const struct Api* api;
};

/* Rounds of a filter of its own: made, opened, every page rendered and compared, released. */
static DWORD WINAPI churn(void* argument) {
    struct Churn* work = argument;
    int round, page;
    threadApi = (struct Api*)work->api;
    for (round = 0; round < work->rounds; ++round) {
        void* filter = pagedFilter(work->shade);
        for (page = 0; page < pageCount; ++page)
            if (renderPage(filter, page) != references[work->shade][page])
                ++work->mismatches;
        if (releaseInfoStore(filter) != 0)
            ++work->failures;
    }
    return 0;
}

/* Starts COUNT churning threads on the API; the caller waits for them. */
static void startChurns(HANDLE* threads, struct Churn* work, int count, int rounds, const struct Api* api) {
    int i;
    for (i = 0; i < count; ++i) {
        work[i].shade = i % 2;
        work[i].rounds = rounds;
        work[i].mismatches = work[i].failures = 0;
        work[i].api = api;
        threads[i] = CreateThread(NULL, 0, churn, &work[i], 0, NULL);
    }
}

static int endChurns(HANDLE* threads, struct Churn* work, int count) {
    int i, wrong = 0;
    WaitForMultipleObjects(count, threads, TRUE, INFINITE);
    for (i = 0; i < count; ++i) {
        CloseHandle(threads[i]);
        wrong += work[i].mismatches + work[i].failures;
    }
    return wrong;
}

static int manyCase(int count, int rounds) {
    HANDLE threads[64];
    struct Churn work[64];
    int wrong;
    if (count < 1 || count > 64 || !takeReferences())
        return printf("many: failed, no references\n"), 1;
    startChurns(threads, work, count, rounds, &primary);
    wrong = endChurns(threads, work, count);
    FreeLibrary(module);
    printf("many: %s, %d threads x %d filters, %d frames or releases wrong\n", wrong ? "failed" : "ok", count, rounds,
           wrong);
    return wrong != 0;
}

static DWORD WINAPI endOnThisThread(void* filter) {
    return (DWORD)endReadFrame(filter);
}

static DWORD WINAPI releaseOnThisThread(void* filter) {
    return (DWORD)releaseInfoStore(filter);
}

/* Runs the routine on a thread of its own and gives its result. */
static DWORD onOwnThread(LPTHREAD_START_ROUTINE routine, void* argument) {
    DWORD result = 0xFFFFFFFFu;
    HANDLE thread = CreateThread(NULL, 0, routine, argument, 0, NULL);
    WaitForSingleObject(thread, INFINITE);
    GetExitCodeThread(thread, &result);
    CloseHandle(thread);
    return result;
}

static int interleaveCase(void) {
    void* filters[3];
    unsigned char* pixels[3] = {NULL, NULL, NULL};
    unsigned char* none = NULL;
    int strides[3] = {0, 0, 0}, stride = 0, i, failures = 0;
    HANDLE renderers[2];
    struct Churn work[2];
    if (!takeReferences())
        return printf("interleave: failed, no references\n"), 1;
    for (i = 0; i < 3; ++i)
        filters[i] = pagedFilter(i % 2);
    /* Three frames begun on this thread, each right while the others are held. */
    for (i = 0; i < 3; ++i)
        if (beginReadFrame(filters[i], (i + 1) * 10.0 + 5.0, &pixels[i], &strides[i]) != 0 || !pixels[i])
            ++failures;
    for (i = 0; i < 3; ++i)
        if (!pixels[i] || frameHash(pixels[i], strides[i], frameWidth, frameHeight) != references[i % 2][i + 1])
            ++failures;
    /* Ended in another order, the last of them on another thread. */
    failures += endReadFrame(filters[2]) != 0;
    failures += endReadFrame(filters[0]) != 0;
    failures += onOwnThread(endOnThisThread, filters[1]) != 0;
    /* While other threads make, render and release filters of their own, a frame begun here loses its filter to
     * another thread (the host's fault): every later call on that handle answers and changes nothing. */
    startChurns(renderers, work, 2, 6, &primary);
    failures += beginReadFrame(filters[2], 5.0, &pixels[2], &strides[2]) != 0;
    failures += onOwnThread(releaseOnThisThread, filters[2]) != 0;
    failures += endReadFrame(filters[2]) != 0;
    failures += beginReadFrame(filters[2], 5.0, &none, &stride) != -1 || none != NULL;
    failures += openFilter(filters[2]) != -1 || setParam(filters[2], "width", "64") != -1;
    failures += getLastError(filters[2]) == NULL || releaseInfoStore(filters[2]) != 0;
    for (i = 0; i < 6; ++i) {
        void* filter = pagedFilter(1);
        failures += renderPage(filter, i) != references[1][i];
        failures += releaseInfoStore(filter) != 0;
    }
    failures += renderPage(filters[0], 7) != references[0][7];
    failures += endChurns(renderers, work, 2);
    releaseInfoStore(filters[0]);
    releaseInfoStore(filters[1]);
    FreeLibrary(module);
    printf("interleave: %s, %d calls or frames wrong\n", failures ? "failed" : "ok", failures);
    return failures != 0;
}

/* A scrolling frame of the skinned filter, hashed; 0 when none was handed out. */
static unsigned scrollingHash(const char* skin) {
    void* filter = scrollingFilter(skin);
    unsigned char* pixels = NULL;
    int stride = 0;
    unsigned hash = 0;
    if (beginReadFrame(filter, 10.0, &pixels, &stride) == 0 && pixels)
        hash = frameHash(pixels, stride, 320, 180);
    endReadFrame(filter);
    releaseInfoStore(filter);
    return hash;
}

struct ModuleRange {
    ULONG_PTR begin, end;
};

static struct ModuleRange moduleRange(HMODULE loaded) {
    struct ModuleRange range;
    range.begin = (ULONG_PTR)loaded;
    range.end = range.begin +
                ((IMAGE_NT_HEADERS*)(range.begin + ((IMAGE_DOS_HEADER*)loaded)->e_lfanew))->OptionalHeader.SizeOfImage;
    return range;
}

struct Orphan {
    const char* skin;
    int blocked;
    HANDLE made, wake;
    struct ModuleRange range;
    int inModule, windows;
    unsigned frame;
};

/* Makes the first filters of the process and leaves them to the module's unload; then, when blocked, waits
 * without dispatching anything until the module is gone, and feeds its windows the messages a desktop sends. */
static DWORD WINAPI orphanWorker(void* argument) {
    struct Orphan* orphan = argument;
    struct ThreadWindows found;
    MSG message;
    DWORD started;
    int i;
    void* scrolling = scrollingFilter(orphan->skin);
    unsigned char* pixels = NULL;
    int stride = 0;
    beginReadFrame(scrolling, 4.0, &pixels, &stride);
    renderPage(pagedFilter(0), 1);
    orphan->frame = scrollingHash(orphan->skin);
    PeekMessageW(&message, NULL, 0, 0, PM_NOREMOVE);
    SetEvent(orphan->made);
    if (!orphan->blocked)
        return 0;
    WaitForSingleObject(orphan->wake, INFINITE);
    found.thread = GetCurrentThreadId();
    threadWindows(&found);
    orphan->windows = found.count;
    for (i = 0; i < found.count; ++i) {
        ULONG_PTR procedure = (ULONG_PTR)GetWindowLongPtrW(found.windows[i], GWLP_WNDPROC);
        if (procedure >= orphan->range.begin && procedure < orphan->range.end)
            ++orphan->inModule;
        else {
            PostMessageW(found.windows[i], WM_DISPLAYCHANGE, 32, MAKELPARAM(1920, 1080));
            PostMessageW(found.windows[i], WM_TIMER, 17, 0);
        }
    }
    started = GetTickCount();
    while (GetTickCount() - started < 1000) {
        while (PeekMessageW(&message, NULL, 0, 0, PM_REMOVE)) {
            TranslateMessage(&message);
            DispatchMessageW(&message);
        }
        Sleep(10);
    }
    return 0;
}

static int orphanCase(const char* skin, const char* how) {
    struct Orphan orphan = {skin, strcmp(how, "blocked") == 0, CreateEventW(NULL, TRUE, FALSE, NULL),
                            CreateEventW(NULL, TRUE, FALSE, NULL), {0, 0}, 0, 0, 0};
    HANDLE thread = CreateThread(NULL, 0, orphanWorker, &orphan, 0, NULL);
    unsigned frames[2];
    int failed, i;
    WaitForSingleObject(orphan.made, INFINITE);
    if (!orphan.blocked)
        WaitForSingleObject(thread, INFINITE);
    /* The toolkit started on the worker: this thread still makes, opens and renders filters, both kinds. */
    for (i = 0; i < 2; ++i)
        frames[i] = scrollingHash(orphan.skin);
    orphan.range = moduleRange(module);
    FreeLibrary(module);
    failed = GetModuleHandleW(L"rollcast.dll") != NULL || !orphan.frame || frames[0] != orphan.frame ||
             frames[1] != orphan.frame;
    SetEvent(orphan.wake);
    WaitForSingleObject(thread, INFINITE);
    CloseHandle(thread);
    CloseHandle(orphan.made);
    CloseHandle(orphan.wake);
    failed |= orphan.inModule != 0;
    printf("orphan: %s, worker %s, %d of its %d windows keep their procedure in the unloaded module%s\n",
           failed ? "failed" : "ok", how, orphan.inModule, orphan.windows,
           failed && !orphan.inModule ? ", or the frames after it were wrong or it stayed loaded" : "");
    return failed;
}

struct WorkerLoad {
    const wchar_t* path;
    const char* skin;
    int count, failures;
    unsigned reference;
};

static DWORD WINAPI loadOnWorker(void* argument) {
    struct WorkerLoad* work = argument;
    int i;
    for (i = 0; i < work->count; ++i) {
        if (!loadModule(work->path)) {
            ++work->failures;
            continue;
        }
        work->failures += scrollingHash(work->skin) != work->reference;
        FreeLibrary(module);
        work->failures += GetModuleHandleW(L"rollcast.dll") != NULL;
    }
    return 0;
}

static int workerCase(const wchar_t* path, const char* skin, int count) {
    struct WorkerLoad work = {path, skin, count, 0, scrollingHash(skin)};
    int failures;
    FreeLibrary(module);
    onOwnThread(loadOnWorker, &work);
    onOwnThread(loadOnWorker, &work);
    failures = work.failures;
    /* And once more here, after the workers that loaded it have gone. */
    if (!loadModule(path))
        ++failures;
    else {
        failures += scrollingHash(skin) != work.reference;
        FreeLibrary(module);
    }
    printf("worker: %s, %d loads on workers, %d failures%s\n", failures ? "failed" : "ok", 2 * count, failures,
           work.reference ? "" : ", no reference frame");
    return failures != 0 || !work.reference;
}

/* A copy of the module, under another name, in a folder of its own below the current one. */
static int loadCopy(struct Api* api, const wchar_t* source, const wchar_t* folder, const wchar_t* name) {
    wchar_t relative[MAX_PATH], full[MAX_PATH];
    const struct Api* before = threadApi;
    int loaded;
    CreateDirectoryW(folder, NULL);
    swprintf(relative, MAX_PATH, L"%ls\\%ls", folder, name);
    GetFullPathNameW(relative, MAX_PATH, full, NULL);
    if (!CopyFileW(source, full, FALSE))
        return 0;
    threadApi = api;
    loaded = loadModule(full);
    threadApi = (struct Api*)before;
    return loaded;
}

struct CopyWork {
    const struct Api* api;
    const char* skin;
    unsigned reference;
    int rounds, failures;
};

static DWORD WINAPI renderWithCopy(void* argument) {
    struct CopyWork* work = argument;
    int round, page;
    threadApi = (struct Api*)work->api;
    for (round = 0; round < work->rounds; ++round) {
        void* filter = pagedFilter(round % 2);
        work->failures += scrollingHash(work->skin) != work->reference;
        for (page = 0; page < pageCount; ++page)
            work->failures += renderPage(filter, page) != references[round % 2][page];
        releaseInfoStore(filter);
    }
    return 0;
}

static int copiesCase(const wchar_t* path, const char* skin) {
    struct Api copies[2];
    struct CopyWork work[2];
    HANDLE threads[2];
    int i, failures = 0;
    unsigned reference = scrollingHash(skin);
    if (!takeReferences() || !reference)
        return printf("copies: failed, no references\n"), 1;
    if (!loadCopy(&copies[0], path, L"copy-a", L"rollcast_a.dll") ||
        !loadCopy(&copies[1], path, L"copy-b", L"rollcast_b.dll") || copies[0].handle == copies[1].handle ||
        copies[0].handle == primary.handle)
        return printf("copies: failed, the copies did not load as modules of their own\n"), 1;
    /* Both copies and the module itself render at once, each on threads of its own. */
    for (i = 0; i < 2; ++i) {
        struct CopyWork one = {&copies[i], skin, reference, i == 0 ? 6 : 3, 0};
        work[i] = one;
        threads[i] = CreateThread(NULL, 0, renderWithCopy, &work[i], 0, NULL);
    }
    for (i = 0; i < 3; ++i)
        failures += scrollingHash(skin) != reference;
    /* The second copy goes while the first still renders. */
    WaitForSingleObject(threads[1], INFINITE);
    FreeLibrary(copies[1].handle);
    failures += GetModuleHandleW(L"rollcast_b.dll") != NULL;
    failures += scrollingHash(skin) != reference;
    WaitForMultipleObjects(2, threads, TRUE, INFINITE);
    for (i = 0; i < 2; ++i) {
        CloseHandle(threads[i]);
        failures += work[i].failures;
    }
    FreeLibrary(copies[0].handle);
    failures += GetModuleHandleW(L"rollcast_a.dll") != NULL;
    failures += scrollingHash(skin) != reference;
    FreeLibrary(module);
    printf("copies: %s, %d frames or unloads wrong\n", failures ? "failed" : "ok", failures);
    return failures != 0;
}

struct Pump {
    void* filter;
    int frames, mismatches;
};

static struct Pump pump;

/* The host's own window: it renders a page of its filter on each of its timer's ticks. */
static LRESULT CALLBACK hostWindowProcedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    if (message == WM_TIMER && wParam == 1) {
        int page = pump.frames % pageCount;
        pump.mismatches += renderPage(pump.filter, page) != references[0][page];
        ++pump.frames;
        return 0;
    }
    return DefWindowProcW(window, message, wParam, lParam);
}

static int pumpCase(const char* skin) {
    WNDCLASSW windowClass;
    HWND window;
    HANDLE threads[4];
    struct Churn work[4];
    MSG message;
    unsigned reference;
    int failures, ticks = 0;
    if (!takeReferences())
        return printf("pump: failed, no references\n"), 1;
    /* The hidden windows and their timer are made here, on the thread that runs the loop below. */
    reference = scrollingHash(skin);
    pump.filter = pagedFilter(0);
    memset(&windowClass, 0, sizeof windowClass);
    windowClass.lpfnWndProc = hostWindowProcedure;
    windowClass.hInstance = GetModuleHandleW(NULL);
    windowClass.lpszClassName = L"RollcastHostWindow";
    RegisterClassW(&windowClass);
    window = CreateWindowExW(0, L"RollcastHostWindow", L"", WS_POPUP, 0, 0, 0, 0, NULL, NULL, windowClass.hInstance,
                             NULL);
    SetTimer(window, 1, 10, NULL);
    startChurns(threads, work, 4, 3, &primary);
    while (MsgWaitForMultipleObjects(4, threads, TRUE, INFINITE, QS_ALLINPUT) != WAIT_OBJECT_0 || pump.frames < 8) {
        while (PeekMessageW(&message, NULL, 0, 0, PM_REMOVE)) {
            TranslateMessage(&message);
            DispatchMessageW(&message);
        }
        if (++ticks % 16 == 0)
            PostMessageW(HWND_BROADCAST, WM_DISPLAYCHANGE, 32, MAKELPARAM(1920, 1080));
    }
    failures = endChurns(threads, work, 4) + pump.mismatches;
    failures += scrollingHash(skin) != reference || !reference;
    KillTimer(window, 1);
    DestroyWindow(window);
    releaseInfoStore(pump.filter);
    FreeLibrary(module);
    printf("pump: %s, %d frames rendered from the host's loop, %d frames wrong\n", failures ? "failed" : "ok",
           pump.frames, failures);
    return failures != 0;
}

struct HandlerUnload {
    HWND window, dispatching;
    int elsewhere, handled, nested, unloaded;
};

static struct HandlerUnload handlerUnload;

static DWORD WINAPI freeModule(void* unused) {
    (void)unused;
    return (DWORD)FreeLibrary(module);
}

/* The host's window: its messages do a little work of the host's own, and the first that arrives while the host's
 * loop dispatches a message of another window (the module's timer, which dispatches the thread's messages in its
 * turn) frees the module. */
static LRESULT CALLBACK unloadingWindowProcedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    if (message == WM_APP || (message == WM_TIMER && wParam == 1)) {
        ++handlerUnload.handled;
        if (handlerUnload.dispatching && handlerUnload.dispatching != window)
            ++handlerUnload.nested;
        if (!handlerUnload.unloaded && handlerUnload.nested) {
            /* Here, or by another thread while this one waits for it. */
            if (handlerUnload.elsewhere)
                onOwnThread(freeModule, NULL);
            else
                FreeLibrary(module);
            handlerUnload.unloaded = 1;
        }
        Sleep(2);
        return 0;
    }
    return DefWindowProcW(window, message, wParam, lParam);
}

static int handlerCase(const char* skin, const char* where) {
    WNDCLASSW windowClass;
    MSG message;
    DWORD started;
    int gone;
    unsigned frame = scrollingHash(skin); /* the hidden windows and their timer, on this thread */
    handlerUnload.elsewhere = strcmp(where, "elsewhere") == 0;
    memset(&windowClass, 0, sizeof windowClass);
    windowClass.lpfnWndProc = unloadingWindowProcedure;
    windowClass.hInstance = GetModuleHandleW(NULL);
    windowClass.lpszClassName = L"RollcastUnloadingWindow";
    RegisterClassW(&windowClass);
    handlerUnload.window = CreateWindowExW(0, L"RollcastUnloadingWindow", L"", WS_POPUP, 0, 0, 0, 0, NULL, NULL,
                                           windowClass.hInstance, NULL);
    SetTimer(handlerUnload.window, 1, 1, NULL);
    started = GetTickCount();
    /* Until a second after the unload, every message the thread gets. */
    while (GetTickCount() - started < 20000 && !(handlerUnload.unloaded && GetTickCount() - started > 1500)) {
        if (!PeekMessageW(&message, NULL, 0, 0, PM_REMOVE)) {
            MsgWaitForMultipleObjects(0, NULL, FALSE, 5, QS_ALLINPUT);
            continue;
        }
        /* A message of the host's arrives just as the module's timer fires. */
        if (message.hwnd && message.hwnd != handlerUnload.window)
            PostMessageW(handlerUnload.window, WM_APP, 0, 0);
        handlerUnload.dispatching = message.hwnd;
        TranslateMessage(&message);
        DispatchMessageW(&message);
        handlerUnload.dispatching = NULL;
    }
    KillTimer(handlerUnload.window, 1);
    DestroyWindow(handlerUnload.window);
    /* The module goes once the last of its frames has left the thread: by now at the latest. */
    gone = !GetModuleHandleW(L"rollcast.dll");
    printf("handler: %s, %d ticks of the host's timer, %d inside the module's dispatch, module %s\n",
           frame && handlerUnload.unloaded && gone ? "ok" : "failed", handlerUnload.handled, handlerUnload.nested,
           !handlerUnload.unloaded ? "never freed" : gone ? "unloaded" : "still loaded");
    return !(frame && handlerUnload.unloaded && gone);
}

int wmain(int argc, wchar_t** argv) {
    char narrow[3][1024] = {{0}};
    int i;
    setvbuf(stdout, NULL, _IONBF, 0);
    if (argc < 3)
        return printf("usage: rollcast_host CASE DLL [ARGUMENTS]\n"), 2;
    for (i = 3; i < argc && i < 6; ++i)
        WideCharToMultiByte(CP_UTF8, 0, argv[i], -1, narrow[i - 3], sizeof narrow[0], NULL, NULL);
    if (!loadModule(argv[2]))
        return printf("%ls: failed, the module did not load\n", argv[1]), 1;
    if (wcscmp(argv[1], L"frame") == 0)
        return frameCase();
    if (wcscmp(argv[1], L"threads") == 0 && argc > 3)
        return threadsCase(atoi(narrow[0]));
    if (wcscmp(argv[1], L"exit") == 0 && argc > 4)
        return exitCase(narrow[0], narrow[1]);
    if (wcscmp(argv[1], L"unload") == 0 && argc > 3)
        return unloadCase(narrow[0]);
    if (wcscmp(argv[1], L"com") == 0)
        return comCase();
    if (wcscmp(argv[1], L"many") == 0 && argc > 4)
        return manyCase(atoi(narrow[0]), atoi(narrow[1]));
    if (wcscmp(argv[1], L"interleave") == 0)
        return interleaveCase();
    if (wcscmp(argv[1], L"orphan") == 0 && argc > 4)
        return orphanCase(narrow[0], narrow[1]);
    if (wcscmp(argv[1], L"worker") == 0 && argc > 4)
        return workerCase(argv[2], narrow[0], atoi(narrow[1]));
    if (wcscmp(argv[1], L"copies") == 0 && argc > 3)
        return copiesCase(argv[2], narrow[0]);
    if (wcscmp(argv[1], L"pump") == 0 && argc > 3)
        return pumpCase(narrow[0]);
    if (wcscmp(argv[1], L"handler") == 0 && argc > 4)
        return handlerCase(narrow[0], narrow[1]);
    if (wcscmp(argv[1], L"reload") == 0 && argc > 5)
        return reloadCase(argv[2], argv[5], atoi(narrow[0]), atoi(narrow[1]));
    return printf("unknown case\n"), 2;
}
