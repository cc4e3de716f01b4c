/* rollcast.dll: credits rendered as video frames, scrolling or paged, for a host video editor.
 *
 * A plain C interface. Every function uses the Windows standard calling convention and is exported by its
 * undecorated name. A host creates a filter, sets its parameters (NUL-terminated narrow text), opens it, then
 * reads one frame per time it needs and finally releases the filter:
 *
 *     void* filter;
 *     mfilter_initInfoStore(&filter);
 *     mfilter_setParam(filter, "width", "1920");  ...
 *     mfilter_open(filter);
 *     mfilter_beginReadFrame(filter, time, &pixels, &stride);  ...read the pixels...
 *     mfilter_endReadFrame(filter);
 *     mfilter_releaseInfoStore(filter);
 *
 * A frame is width x height pixels of 4 bytes (blue, green, red, alpha); `pixels` points at the top row and
 * `stride` is the signed distance in bytes from a row to the one below it (negative: rows are stored bottom-up).
 * The pixels stay valid until the next frame is read or the filter is released.
 *
 * The module is one file that needs nothing beside it: load it by its full path from any folder. One filter is
 * called by one thread at a time; different filters may be called from any threads at once (the module does their
 * work one call after the other, and holds nothing between beginning and ending a frame). The module leaves the
 * COM state of the threads that call it as it found them. See docs/host-interface.md.
 */
#ifndef ROLLCAST_H
#define ROLLCAST_H

#ifdef __cplusplus
extern "C" {
#endif

#define ROLLCAST_CALL __stdcall

/* Creates a filter and stores its handle; 0 (a null pointer creates nothing), or -1 when no filter can be made. */
int ROLLCAST_CALL mfilter_initInfoStore(void** filter);
/* Sets one parameter; 0, or -1 with a message for mfilter_getLastError. Unknown names are ignored. */
int ROLLCAST_CALL mfilter_setParam(void* filter, const char* name, const char* value);
/* Reads the documents and makes the background; 0, or -1 with a message (the filter stays as it was). */
int ROLLCAST_CALL mfilter_open(void* filter);
/* Renders the frame for the time (in the unit of "duration"); 0, or -1 with a null pointer. */
int ROLLCAST_CALL mfilter_beginReadFrame(void* filter, double time, unsigned char** pixels, int* stride);
/* Ends reading the frame; 0. */
int ROLLCAST_CALL mfilter_endReadFrame(void* filter);
/* Does nothing; 0. */
int ROLLCAST_CALL mfilter_close(void* filter);
/* The filter takes no input images: 0. */
int ROLLCAST_CALL mfilter_getInputCount(void* filter);
/* Does nothing; 0. */
int ROLLCAST_CALL mfilter_nextFrame(void* filter);
/* The text of the last failure (at most 511 characters), empty before any. */
const char* ROLLCAST_CALL mfilter_getLastError(void* filter);
/* Refused: the filter has no inputs; -1. */
int ROLLCAST_CALL mfilter_setInputImage(void* filter, int a, int b, int c, int d, int e, int f, int g);
/* Destroys the filter; a null handle is accepted. 0. */
int ROLLCAST_CALL mfilter_releaseInfoStore(void* filter);

#ifdef __cplusplus
}
#endif

#endif
