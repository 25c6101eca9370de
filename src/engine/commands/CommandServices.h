#pragma once

namespace zendrel {

class MessageService;
class ReportFileWriter;
class Shell;
class Store;

namespace CommandLine {

// What a command that works through the store is given for one run.
struct CommandServices
{
    Store& store;
    // Where the store's messages go, and their questions are answered.
    MessageService& messages;
    // Writes the report command's documents; null where the program cannot paint.
    ReportFileWriter* reports;
    // Opens locations for the open command; null where nothing may be opened.
    Shell* shell = nullptr;
};

} // namespace CommandLine

} // namespace zendrel
