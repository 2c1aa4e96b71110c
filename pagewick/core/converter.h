#pragma once

#include "core/conversioncheck.h"
#include "core/conversionoptions.h"
#include "core/conversionqueue.h"
#include "platform/dosoutputs.h"
#include "platform/messagesink.h"

#include <string>

namespace pw {

/// What a conversion run asks of its owner and tells it. The window shows the progress and
/// turns its commands off and on; the batch mode prints a line per file.
class ConverterHost
{
public:
    virtual ~ConverterHost() = default;
    /// The output folder as it stands now (read again for every file).
    virtual std::string OutputFolder() = 0;
    /// The conversion options as they stand now (read again for every file).
    virtual ConversionOptions Options() = 0;
    /// A run begins: the commands that could change the queue or start a run go off.
    virtual void RunStarting() {}
    /// The converter is about to be started for `input`.
    virtual void FileStarting(const std::string& input) { (void)input; }
    /// `input` has been converted (`ok`) into `output`, or not, for `reason` (what really went
    /// wrong: the converter's exit status and its first error line, or why it was not run).
    virtual void FileDone(const std::string& input, const std::string& output, bool ok,
                          const std::string& reason)
    {
        (void)input, (void)output, (void)ok, (void)reason;
    }
    /// The queue is empty: the finish step (open the output folder, the beep, commands on).
    virtual void RunFinished() {}
};

/// The conversion run over the queue: for the first entry, build the command line, run the
/// converter, check that the text file appeared, drop the entry; until the queue is empty. A
/// file added while the run goes on is converted in the same run.
///
/// The converter writes each text into a pipe and the run writes the text file itself, to a
/// temporary file that takes the file's name only when the converter ended with status 0 and
/// every write, the flush and the close succeeded: a full disk fails the file, a link planted
/// at its name is replaced rather than followed, and a file left from an earlier run never
/// hides a failure. No file that is not a regular file is handed to the converter, and no
/// text replaces an input of the run (see conversioncheck.h).
class Converter : private DOSOutputsEvents
{
public:
    /// The name the runner watches while the converter runs.
    static constexpr const char* kWatchedImageName = "pdftotext.exe";
    /// The three lines of the message shown when no text file was made, with `baseName`.
    static std::string CannotCreateText(const std::string& baseName);
    /// The message shown when `input` is not handed to the converter at all, for `reason`.
    static std::string RefusedText(const std::string& input, const std::string& reason);

    Converter(const std::string& programFolder, ConversionQueue& queue, DOSOutputs& runner,
              MessageSink& messages, ConverterHost& host);
    ~Converter() override;

    /// Start: with an empty queue shows "Please add a file" (title "Add", warning) and returns
    /// false. Otherwise the host turns its commands off, the output folder is created when
    /// missing (one level; a failure shows later as failed files) and the queue is converted.
    /// Returns false as well when a run is already under way.
    bool Start();

    /// True while a run is under way.
    bool Running() const { return m_running; }

private:
    void ConvertQueue();
    void RememberQueuedInputs();
    /// Converts one file; false when the program is leaving and the run must stop.
    bool ConvertOne(const std::string& input, const std::string& output);
    void ReceiveOutputs(const std::string& CommandOutputs) override;
    void CommandOver() override;

    std::string m_programFolder;
    ConversionQueue& m_queue;
    DOSOutputs& m_runner;
    MessageSink& m_messages;
    ConverterHost& m_host;
    RunGuard m_guard{false};
    int m_remembered = 0;
    bool m_running = false;
    bool m_commandOver = false;
};

} // namespace pw
