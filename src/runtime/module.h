// Modules: separately built libraries that provide a movie. A module exports one entry
// point that creates its outermost clip. A module may keep further classes in an object of
// their own, which exports one entry point that creates an instance by class name.
//
// A shared library that offers the runtime a service (the text engine offers its maker of
// short texts) exports an entry point that installs it. Loading a library or a module
// installs nothing: whoever brings the library into the process on purpose, and has
// accepted it, calls that entry point, so that a file opened and refused leaves nothing
// behind.
#pragma once

#include <filesystem>
#include <functional>
#include <memory>
#include <span>
#include <string>

#include "runtime/display_object.h"

#define RT_MODULE_ENTRY rt_module_create_movie
#define RT_MODULE_CLASSES rt_module_create_instance
#define RT_LIBRARY_INSTALL rt_library_install

namespace rt {

using ModuleEntry = DisplayObject* (*)();
// Returns a new instance of the class, or null when the object has no class of that name.
using ClassFactory = DisplayObject* (*)(const char* className);

// The file of a module named `name` in `folder`, with this system's library suffix.
std::filesystem::path moduleFile(const std::filesystem::path& folder, const std::string& name);

// Whether `bytes` are a well-formed shared object of this system that this machine can
// load: on Linux an ELF file of this build's class, byte order and machine, with program
// and section headers, segments and sections that all lie inside the bytes; on Windows a
// DLL of this machine whose headers and sections lie inside the bytes. A file cut short
// fails here rather than in the loader. Says why not in `error` ("damaged (...)", "built
// for another machine", ...).
bool checkSharedObject(std::span<const unsigned char> bytes, std::string& error);
// The same for a file, read through rt::readFile, which names a missing or unreadable one.
bool checkSharedObjectFile(const std::filesystem::path& file, std::string& error);

// Opens a module, once checkSharedObjectFile accepts it, and finds its entry point; on failure returns null and says why in `error`.
// Safe to call from a background thread. Modules stay open for the life of the program.
ModuleEntry openModule(const std::filesystem::path& file, std::string& error);
// The same for an object of classes and its class entry point.
ClassFactory openClassObject(const std::filesystem::path& file, std::string& error);

// Opens one of the program's own libraries, which stays open, and finds `symbol` in it,
// without the check of a module; on failure returns null and says "cannot be opened:
// <why>" or "has no entry point <symbol>" in `error`. Any thread.
void* openLibraryEntry(const std::filesystem::path& file, const char* symbol, std::string& error);

// The same, without holding the main thread: the opening runs in the background (in a page,
// the browser compiles the module off the frames), and `done` gets the entry point, or null
// and why, on the main thread. Once `owner` has expired, neither the opening nor `done` runs.
template <typename Entry>
using OpenedStep = std::function<void(Entry entry, const std::string& error)>;
void openModuleSoon(const std::filesystem::path& file, std::weak_ptr<const void> owner, OpenedStep<ModuleEntry> done);
void openClassObjectSoon(const std::filesystem::path& file, std::weak_ptr<const void> owner,
                         OpenedStep<ClassFactory> done);

// Calls the install entry point of the loaded library whose soname is `soname`, when the
// process holds that library and it has one. On the main thread, since what it installs
// serves the main thread.
void installLoadedLibrary(const std::string& soname);

// The folder of the module or program file that holds `code`, or the program's folder
// where the system does not tell.
std::filesystem::path codeFolder(const void* code);

// The folder that holds the running program as the system tells it.
std::filesystem::path systemProgramFolder();

// The folder that holds the running program; files of the program are looked up there only.
const std::filesystem::path& programFolder();
void setProgramFolder(std::filesystem::path folder);

}  // namespace rt
