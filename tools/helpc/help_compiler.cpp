// SPDX-License-Identifier: MIT
#include "help_compiler.h"

#include <ostream>

#include "help_output_file.h"
#include "help_source_file.h"
#include "kalviron/base/printable.h"
#include "kalviron/framework/help/help_file.h"
#include "kalviron/framework/streams/t_memory_stream.h"
#include "source_compiler.h"

namespace kalviron {

namespace {

// Runs the help compiler as a command: it reads the source, checks the output, compiles, builds
// the help file in memory and writes it out last. A failure before that final step therefore
// leaves an existing output untouched. Wrong arguments and files that cannot be used end with 2,
// faults in the source with 1.
constexpr int kExitFaultySource = 1;
constexpr int kExitCannot = 2;

int Refuse(std::ostream& err, const std::string& name, const std::string& why) {
    err << Printable(name) << ": error: " << why << '\n';
    return kExitCannot;
}

// `count` is that of all the faults, of which `faults` may be the first.
int ReportFaults(std::ostream& err, const std::vector<std::string>& faults, std::size_t count,
                 const std::string& outputName) {
    for (const std::string& message : faults) err << message << '\n';
    // With 250 faults of which 100 were kept, this ends as "250 errors, the first 100 shown; NAME
    // not written".
    err << count << (count == 1 ? " error" : " errors");
    if (count > faults.size()) err << ", the first " << faults.size() << " shown";
    err << "; " << Printable(outputName) << " not written\n";
    return kExitFaultySource;
}

}  // namespace

THelpCompilation CompileHelpSource(std::string_view source, std::string_view fileName) {
    return SourceCompiler(fileName).Run(source);
}

int RunHelpCompiler(std::span<const std::string> args, std::ostream& err) {
    if (args.size() != 2) {
        err << "usage: kalviron-helpc SOURCE OUTPUT\n"
               "Compiles a plain-text help source into a help file.\n";
        return kExitCannot;
    }
    const std::string& sourceName = args[0];
    const std::string& outputName = args[1];
    HelpSourceFile source = ReadHelpSourceFile(sourceName);
    if (!source.Error.empty()) return Refuse(err, sourceName, source.Error);
    const HelpOutputFile output(outputName);
    // Asked before compiling and given the open source, so that an output naming the source itself
    // is turned down before anything is written.
    if (const std::string why = output.Refusal(source.File); !why.empty()) {
        return Refuse(err, outputName, why);
    }

    THelpCompilation compiled = CompileHelpSource(source.Text, sourceName);
    // Assigning a new string lets go of the buffer, which clear() would normally keep.
    source.Text = std::string();  // the topics hold the text now
    if (!compiled.Ok()) {
        return ReportFaults(err, compiled.Errors, compiled.ErrorCount, outputName);
    }
    std::vector<THelpFileTopic> topics;
    topics.reserve(compiled.Topics.size());
    // These are borrowed pointers: `compiled` must keep its topics until WriteHelpFile has
    // returned.
    for (const THelpSourceTopic& t : compiled.Topics) topics.emplace_back(t.Context, t.Topic.get());
    TMemoryStream file;
    if (!WriteHelpFile(file, topics)) {
        // The compiler checks every limit of the format, so this would be a fault of its own.
        return ReportFaults(err,
                            {Printable(sourceName) + ": error: the topics do not fit a help file"},
                            1, outputName);
    }
    // From here on the pointers in `topics` are dangling; only the bytes in `file` are still
    // needed.
    compiled.Topics.clear();
    if (const std::string why = output.Write(file.Bytes()); !why.empty()) {
        return Refuse(err, outputName, why);
    }
    return 0;
}

}  // namespace kalviron
