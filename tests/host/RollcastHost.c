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

static HMODULE module;
static InitFunction initInfoStore;
static SetFunction setParam;
static FilterFunction openFilter;
static BeginFunction beginReadFrame;
static FilterFunction endReadFrame;
static FilterFunction releaseInfoStore;
static ErrorFunction getLastError;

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
    if (wcscmp(argv[1], L"reload") == 0 && argc > 5)
        return reloadCase(argv[2], argv[5], atoi(narrow[0]), atoi(narrow[1]));
    return printf("unknown case\n"), 2;
}
