// SPDX-License-Identifier: MIT
#include "kalviron/regs-tool/regs_tool.h"

#include <algorithm>
#include <array>
#include <chrono>
#include <optional>
#include <string_view>

#include "kalviron/base/file_lock.h"
#include "kalviron/base/printable.h"
#include "kalviron/base/version.h"
#include "kalviron/platform/recording_processor.h"
#include "kalviron/registers/register_access.h"
#include "kalviron/registers/signature.h"
#include "kalviron/regs-tool/assignment.h"
#include "kalviron/regs-tool/cache_view.h"
#include "kalviron/regs-tool/field_view.h"
#include "kalviron/regs-tool/file_causes.h"
#include "kalviron/regs-tool/invocation.h"

namespace kalviron {

namespace {

// Runs one kalviron-regs command line, collecting its text in a ToolOutput and returning an exit
// code. RunRegsTool looks the command up in kCommands, has ParseArguments sort the remaining
// arguments into options and operands, checks the operand count and calls the command's function
// with the resulting Invocation. Commands get register images from files through ReadWithCause or
// from the processor through ReadProcessor, and append their result to the output. After the
// command, RunRegsTool detaches the processor and asks whether its accesses were kept, which can
// still turn a success into an error.
constexpr const char* kUsage =
    "usage: kalviron-regs show [--json] [--processor] [FILE...]\n"
    "       kalviron-regs diff [--json] A [B]\n"
    "       kalviron-regs save [--force] FILE\n"
    "       kalviron-regs set [--dry-run] [FILE] NAME=VALUE...\n"
    "       kalviron-regs apply [--dry-run] FILE\n"
    "       kalviron-regs map [--json] [FILE]\n"
    "       kalviron-regs explain ADDRESS [FILE]\n"
    "       kalviron-regs check [FILE...]\n"
    "       kalviron-regs --help | --version\n"
    "Every command takes --wait SECONDS: how long a lock held by another process is\n"
    "waited for (default 5).\n";

// Printed straight after kUsage, hence the leading empty line; a usage error prints kUsage alone.
// The options and operand counts described in both texts are enforced by kCommands, so a change to
// one needs the other.
constexpr const char* kHelp =
    "\n"
    "Shows, compares, makes and applies KALVIRON register files; with no FILE, show, map,\n"
    "explain and check read the processor, and diff compares A with it.\n"
    "\n"
    "  show      decode each FILE (or the processor): nine bits, four regions, ten bytes;\n"
    "            --processor shows the processor too, after the files\n"
    "  diff      print the fields that differ; exit 0 equal, 1 different, 2 error\n"
    "  save      processor -> FILE; an existing FILE only with --force\n"
    "  set       change fields of FILE (made from zeros if missing), or of the processor\n"
    "            when no FILE is named: NC1=1, NCR2=0A0000:128K, NCR2=disabled, C5=12,\n"
    "            CCR1=01:01 (value:mask); names case-insensitive, numbers hex; an argument\n"
    "            with = is an assignment (a file named x=1 is ./x=1); --dry-run prints what\n"
    "            the file would hold, or the operations on the processor, and writes nothing\n"
    "  apply     FILE -> processor with the cache-safe sequence; --dry-run prints the\n"
    "            operations it would make and touches nothing\n"
    "  map       picture what the settings leave uncached, each range with its causes\n"
    "  explain   whether the hex ADDRESS is cached, and what decides it\n"
    "  check     warn of settings the help advises against; exit 0 none, 1 any, 2 error\n"
    "\n"
    "See kalviron-regs(1).\n";

int Show(Invocation& run) {
    const std::vector<std::string>& sources = run.operands;
    int code = kExitOk;
    const bool json = run.Has("--json");
    // JSON carries the source name unchanged, while text passes it through Printable. The empty
    // line goes between text blocks only: the first block finds the output still empty.
    const auto print = [&](const std::string& source, const TKVRegs& regs) {
        if (json) {
            run.output.out += JsonLine(ShowJson(source, regs));
        } else {
            if (!run.output.out.empty()) run.output.out += "\n";
            run.output.out += ShowText(Printable(source), regs);
        }
    };
    for (const std::string& name : sources) {
        std::string error;
        if (const std::optional<TKVRegs> regs = ReadWithCause(name, OpenMode::Reading, error)) {
            print(name, *regs);
        } else {
            code = run.Fail(error);  // the other files, and the processor, are still shown
        }
    }
    // One read of the processor, so a script compares files with it as it was at one moment.
    if (sources.empty() || run.Has("--processor")) {
        const std::optional<TKVRegs> regs = ReadProcessor(run);
        // No message is added, since the processor gives its own reason. Files already shown stay
        // in the output, but the exit code is an error.
        if (!regs) return kExitError;
        print(std::string(kProcessorName), *regs);
    }
    return code;
}

int Diff(Invocation& run) {
    std::string error;
    const std::string& nameA = run.operands[0];
    const std::optional<TKVRegs> a = ReadWithCause(nameA, OpenMode::Reading, error);
    // A is read first, so a bad A ends the command before the processor is touched.
    if (!a) return run.Fail(error);
    const bool withProcessor = run.operands.size() == 1;
    const std::string nameB = withProcessor ? std::string(kProcessorName) : run.operands[1];
    const std::optional<TKVRegs> b =
        withProcessor ? ReadProcessor(run) : ReadWithCause(nameB, OpenMode::Reading, error);
    // When the processor could not be read, error is still empty, because the successful read of A
    // left it alone, and Fail then adds no line but still returns the error code.
    if (!b) return run.Fail(error);

    const std::vector<NamedField> fieldsA = NamedFields(*a), fieldsB = NamedFields(*b);
    const std::vector<FieldDifference> differences = Differences(fieldsA, fieldsB);
    if (run.Has("--json")) {
        run.output.out += JsonLine(DiffJson(nameA, nameB, differences));
    } else {
        run.output.out += DiffText(differences);
    }
    return differences.empty() ? kExitOk : kExitDiffer;
}

int Save(Invocation& run) {
    const std::string& name = run.operands[0];
    const bool force = run.Has("--force");
    // Said before the processor is read; the write itself refuses a file made meanwhile.
    if (!force && RegisterFileExists(name, Existence::AnyEntry)) return run.Fail(ExistsError(name));
    // A replacement waits for a set on the same file, as another set does.
    std::optional<RegisterFileLock> lock;
    // Without --force no lock is taken: WriteMode::New replaces nothing, so there is no older
    // content to guard from a set running beside this one.
    if (force) {
        lock.emplace(name);
        if (lock->state() == RegisterFileLock::State::Failed) {
            return run.Fail(LockFailure(name, *lock));
        }
    }
    std::optional<TKVRegs> regs = ReadProcessor(run);
    if (!regs) return kExitError;
    // Stamped on before writing because ReadWithCause and ReadLocked both refuse a record without
    // the signature.
    regs->Signature.AssignCp437Bytes(SignatureCheck.view());
    std::string error;
    // A lock that is neither Failed nor Held is what set takes for a missing file; the save then
    // goes on with -1 in place of a descriptor. The lock object lives until the function returns,
    // so the write happens under it.
    const bool held = lock && lock->state() == RegisterFileLock::State::Held;
    if (!WriteWithCause(name, *regs, force ? WriteMode::Replace : WriteMode::New, error,
                        held ? lock->Descriptor() : -1)) {
        return run.Fail(error);
    }
    return kExitOk;
}

int Apply(Invocation& run) {
    const std::string& name = run.operands[0];
    std::string error;
    // Only read, so a file on a read-only mount (at boot, say) can be applied.
    const std::optional<TKVRegs> regs = ReadWithCause(name, OpenMode::Reading, error);
    if (!regs) return run.Fail(error);
    if (!run.Has("--dry-run")) {
        SetProcessor(run.processor.Live());
        WriteKVRegs(*regs);
        // Not the last word: RunRegsTool asks Kept() afterwards and returns an error if the writes
        // did not last.
        return kExitOk;
    }
    // The same sequence on a copy of the chip as it is now: its trace, and nothing else.
    RecordingProcessor copy(run.processor.StateNow());
    // Asked only after StateNow(), since a failure to read the state shows up in Kept() and not in
    // the returned state.
    if (!run.processor.Kept()) return kExitError;  // a trace from a made-up state tells nothing
    SetProcessor(copy);
    WriteKVRegs(*regs);
    // Detached here because copy is a local: RunRegsTool's own ClearProcessor comes only after it
    // has been destroyed.
    ClearProcessor();
    for (const std::string& line : copy.Lines()) run.output.out += line + "\n";
    return kExitOk;
}

// The image of `file`, or the processor's when there is none.
std::optional<TKVRegs> ReadImage(const Invocation& run, const std::string* file,
                                 std::string& error) {
    // On this path error is not filled in, so callers that pass it to Fail print nothing more and
    // only get the error code.
    if (file == nullptr) return ReadProcessor(run);
    return ReadWithCause(*file, OpenMode::Reading, error);
}

int Map(Invocation& run) {
    const std::string* file = run.operands.empty() ? nullptr : &run.operands[0];
    std::string error;
    const std::optional<TKVRegs> regs = ReadImage(run, file, error);
    if (!regs) return run.Fail(error);
    const std::string source = file != nullptr ? *file : std::string(kProcessorName);
    // JSON keeps the name as it is; text shows it printable. NC0's JSON runs to hundreds of
    // kilobytes: it is moved out, not copied.
    std::string text = run.Has("--json") ? MapJsonLine(source, *regs)
                                         : MapText(Printable(source), *regs, run.output.Look());
    // Moving into an empty output takes over the buffer; when text is already there it must be
    // appended to, or it would be lost.
    if (run.output.out.empty()) {
        run.output.out = std::move(text);
    } else {
        run.output.out += text;
    }
    return kExitOk;
}

int Explain(Invocation& run) {
    // Parsed before any image is read, so a mistyped address fails without opening the file or the
    // processor.
    const std::optional<std::uint32_t> address = ParseAddress(run.operands[0]);
    if (!address) {
        return run.Fail("explain: " + run.operands[0] +
                        ": not an address (hex, up to eight digits, 0x allowed)");
    }
    std::string error;
    const std::optional<TKVRegs> regs =
        ReadImage(run, run.operands.size() > 1 ? &run.operands[1] : nullptr, error);
    if (!regs) return run.Fail(error);
    run.output.out += ExplainText(*regs, *address);
    return kExitOk;
}

int Check(Invocation& run) {
    bool failed = false, warned = false;
    const auto check = [&](const std::string& source, const std::string* file) {
        std::string error;
        if (const std::optional<TKVRegs> regs = ReadImage(run, file, error)) {
            const std::string text = CheckText(Printable(source), *regs);
            // CheckText returns an empty string when it has nothing to warn of, so the text itself
            // decides the exit code.
            warned = warned || !text.empty();
            run.output.out += text;
        } else {
            run.Fail(error);  // the other files are still checked
            failed = true;
        }
    };
    if (run.operands.empty()) check(std::string(kProcessorName), nullptr);
    for (const std::string& name : run.operands) check(name, &name);
    // An error outranks a warning: with one unreadable file and one that draws warnings the code
    // is 2, although the warnings are still printed.
    return failed ? kExitError : warned ? kExitWarned : kExitOk;
}

struct Command {
    std::string_view name;
    // An unused slot is an empty string_view. ParseArguments looks up only arguments longer than
    // one character, so it cannot match. A command with a third option needs a larger array.
    std::array<std::string_view, 2> options;  // besides --wait; empty ones match nothing
    std::size_t minOperands;
    std::size_t maxOperands;
    int (*run)(Invocation&);
};

// The largest size_t, so the test for too many operands can never be true.
constexpr std::size_t kAny = static_cast<std::size_t>(-1);

// The counts cover what can be judged without looking at the operands. For set, the minimum of 1
// stands for one assignment; RunSet itself tells the file from the assignments and refuses a
// second file.
constexpr std::array<Command, 8> kCommands = {{
    {"show", {"--json", "--processor"}, 0, kAny, Show},
    {"diff", {"--json"}, 1, 2, Diff},
    {"save", {"--force"}, 1, 1, Save},
    {"set", {"--dry-run"}, 1, kAny, RunSet},
    {"apply", {"--dry-run"}, 1, 1, Apply},
    {"map", {"--json"}, 0, 1, Map},
    {"explain", {}, 1, 2, Explain},
    {"check", {}, 0, kAny, Check},
}};

// SECONDS of --wait: a decimal number, with a fraction if need be, up to a day.
std::optional<std::chrono::milliseconds> WaitOf(std::string_view text) {
    const std::size_t point = text.find('.');
    const std::string_view whole = text.substr(0, point);
    // The test for npos is needed: npos + 1 wraps to 0, and substr(0) would make the whole number
    // its own fraction, so that "5" would be read as 5.5 seconds.
    const std::string_view fraction = point == std::string_view::npos ? "" : text.substr(point + 1);
    const auto digits = [](std::string_view t) {
        return std::ranges::all_of(t, [](char c) { return c >= '0' && c <= '9'; });
    };
    // Digits are needed on both sides of a point, so ".5" and "5." are refused. The limit of five
    // digits keeps stol from throwing and the product within a 32-bit long: 99999 gives 99999000.
    if (whole.empty() || whole.size() > 5 || !digits(whole) || !digits(fraction) ||
        (point != std::string_view::npos && fraction.empty())) {
        return std::nullopt;
    }
    long ms = std::stol(std::string(whole)) * 1000;
    long scale = 100;
    // Scale goes 100, 10, 1, so "1.25" becomes 1000 + 200 + 50 = 1250 ms. Digits after the third
    // are checked above but dropped, so "0.0009" is a wait of 0.
    for (std::size_t i = 0; i < fraction.size() && i < 3; ++i, scale /= 10) {
        ms += (fraction[i] - '0') * scale;
    }
    // Exactly a day passes: "86400" gives 86400000, while "86400.001" gives one more and is
    // refused.
    if (ms > 86400L * 1000) return std::nullopt;
    return std::chrono::milliseconds(ms);
}

// "COMMAND: PROBLEM", then the usage.
void CommandUsageError(ToolOutput& output, std::string_view command, std::string problem) {
    // Inserted back to front: first the colon, then the command before it, so "map" and "unknown
    // option --x" give "map: unknown option --x".
    problem.insert(0, ": ");
    problem.insert(0, command);
    UsageError(output, problem);
}

// The options and operands of `args` after the command into `run`; false (said) on a fault.
bool ParseArguments(const std::vector<std::string>& args, const Command& command, Invocation& run) {
    bool optionsEnded = false;
    // Starts at 1 because args[0] is the command's name. Options and operands may be mixed in any
    // order until "--".
    for (std::size_t i = 1; i < args.size(); ++i) {
        const std::string& arg = args[i];
        if (!optionsEnded && arg == "--") {
            // The first "--" is itself dropped; a later one is an operand, as is anything else
            // that starts with a dash.
            optionsEnded = true;
        } else if (!optionsEnded && (arg == "--wait" || arg.starts_with("--wait="))) {
            // Handled before the command's own options because kCommands does not list --wait, and
            // the lookup below would refuse it.
            const bool joined = arg != "--wait";
            if (!joined && i + 1 == args.size()) {
                CommandUsageError(run.output, command.name, "--wait needs SECONDS");
                return false;
            }
            // The separate form takes the next argument whatever it looks like, so "--wait --json"
            // is refused as a bad number. In the joined form the 7 skips "--wait=", and an empty
            // rest is refused by WaitOf.
            const std::string value = joined ? arg.substr(7) : args[++i];
            const std::optional<std::chrono::milliseconds> wait = WaitOf(value);
            if (!wait) {
                CommandUsageError(run.output, command.name,
                                  "--wait " + value + ": not a number of seconds");
                return false;
            }
            SetLockWait(*wait);
        } else if (!optionsEnded && arg.size() > 1 && arg[0] == '-') {
            if (std::ranges::find(command.options, arg) == command.options.end()) {
                CommandUsageError(run.output, command.name, "unknown option " + arg);
                return false;
            }
            run.options.push_back(arg);
        } else {
            // A lone "-" also ends up here, as the option branch asks for more than one character.
            run.operands.push_back(arg);
        }
    }
    return true;
}

}  // namespace

int UsageError(ToolOutput& output, const std::string& problem) {
    output.err += "kalviron-regs: " + Printable(problem) + "\n" + kUsage;
    return kExitError;
}

int RunRegsTool(const std::vector<std::string>& args, ProcessorAccess& processor,
                ToolOutput& output) {
    if (args.empty()) return UsageError(output, "no command");
    // Recognised only as the sole argument; "--help show" is looked up as a command and refused as
    // unknown.
    if (args.size() == 1 && (args[0] == "--help" || args[0] == "-h")) {
        output.out += std::string(kUsage) + kHelp;
        return kExitOk;
    }
    if (args.size() == 1 && args[0] == "--version") {
        output.out += "kalviron-regs ";
        output.out += kVersion;
        output.out += '\n';
        return kExitOk;
    }
    const auto command = std::ranges::find(kCommands, args[0], &Command::name);
    if (command == kCommands.end()) return UsageError(output, "unknown command " + args[0]);

    Invocation run{{}, {}, processor, output};
    if (!ParseArguments(args, *command, run)) return kExitError;
    const std::size_t count = run.operands.size();
    // Counted after parsing, so options and the seconds of --wait are not included: "diff A B C"
    // has 3 operands against a maximum of 2.
    if (count < command->minOperands || count > command->maxOperands) {
        return UsageError(output, std::string(command->name) + (count < command->minOperands
                                                                    ? ": too few operands"
                                                                    : ": too many operands"));
    }
    const int code = command->run(run);
    // Done for each command, including those that never attached a processor, so that no later use
    // reaches one the caller may already have destroyed.
    ClearProcessor();
    // What the processor did not keep did not happen, for a script as for the next command.
    return processor.Kept() ? code : kExitError;
}

}  // namespace kalviron
