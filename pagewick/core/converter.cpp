/*
 * Runs the queued PDF files through the converter one at a time. ConvertQueue keeps taking entry
 * 0: RunGuard checks it, then ConvertOne opens a TextOutput, gives the runner the program, command
 * line and text sink, and runs it. After the run, ConvertOne judges the result and commits or
 * discards the text. Of the runner's events only CommandOver matters. The host hears of each file
 * and of the end of the run.
 */
#include "core/converter.h"
#include "core/uitext.h"

#include "core/commandlinebuilder.h"
#include "core/getfile.h"
#include "platform/filesystem.h"
#include "platform/textoutput.h"

namespace pw {

std::string Converter::CannotCreateText(const std::string& baseName)
{
    return Fill(Tr("Cannot Read From File:\n%1.pdf\nPlease check the PDF Password."), {baseName});
}

std::string Converter::RefusedText(const std::string& input, const std::string& reason)
{
    return Fill(Tr("Cannot Convert File:\n%1\n%2"), {GetFileName(input), reason});
}

Converter::Converter(const std::string& programFolder, ConversionQueue& queue, DOSOutputs& runner,
                     MessageSink& messages, ConverterHost& host)
    : m_programFolder(programFolder), m_queue(queue), m_runner(runner), m_messages(messages),
      m_host(host)
{
    // The events are cleared in the destructor, so the runner never calls into a Converter that no
    // longer exists.
    m_runner.SetEvents(this);
}

Converter::~Converter()
{
    m_runner.SetEvents(nullptr);
}

bool Converter::Start()
{
    if (m_running)
        return false;
    if (m_queue.Empty()) {
        m_messages.Show(MessageIcon::Warning, Tr("Add"), Tr("Please add a file"));
        return false;
    }
    m_running = true;
    m_host.RunStarting();
    const std::string folder = m_host.OutputFolder();
    // Only one level is created. If that fails, each file fails later when its text cannot be
    // opened.
    if (!IsFolder(folder))
        MakeFolder(folder);
    ConvertQueue();
    return true;
}

void Converter::RememberQueuedInputs()
{
    // Files queued while the run goes on are inputs of it too.
    for (int i = m_remembered; i < m_queue.Count(); ++i)
        m_guard.AddInput(m_queue.At(i).path);
    // Together with the decrement after each RemoveAt(0), this keeps m_remembered equal to the
    // number of front entries already in the guard. With 3 remembered and one removed it becomes
    // 2, so the next call adds entries from index 2 on.
    m_remembered = m_queue.Count();
}

void Converter::ConvertQueue()
{
    // A fresh guard for each run, so an earlier run's inputs and claims refuse nothing now.
    m_guard = RunGuard(false);
    m_remembered = 0;
    while (!m_queue.Empty()) {
        RememberQueuedInputs();
        const std::string input = m_queue.At(0).path;
        // Read again for each file, so a folder changed during the run takes effect at the next
        // file.
        const std::string folder = WithTrailingSlash(m_host.OutputFolder());
        const std::string output = OutputPathFor(input, folder);

        m_host.FileStarting(input);
        if (const std::string refused = m_guard.Check(input, output); !refused.empty()) {
            m_messages.Show(MessageIcon::None, Tr("Cannot Create"), RefusedText(input, refused));
            m_host.FileDone(input, output, false, refused);
        } else if (!ConvertOne(input, output)) {
            // The entry stays in the queue, and RunFinished is not called.
            m_running = false;
            return; // the program is leaving
        }
        m_queue.RemoveAt(0);
        --m_remembered;
    }
    m_running = false;
    m_host.RunFinished();
}

bool Converter::ConvertOne(const std::string& input, const std::string& output)
{
    TextOutput text;
    if (!text.Open(output)) {
        m_messages.Show(MessageIcon::None, Tr("Cannot Create"), RefusedText(input, text.Problem()));
        m_host.FileDone(input, output, false, text.Problem());
        return true;
    }
    m_runner.SetWatchedImageName(kWatchedImageName);
    m_runner.SetProgram(ConverterPath(m_programFolder));
    m_runner.SetCommandLine(BuildCommandLine(m_programFolder, input, m_host.Options()));
    m_runner.SetTextOutput(&text);
    // Cleared before the run, so only a CommandOver from this run counts.
    m_commandOver = false;
    m_runner.ExecuteCommand();
    // Detached before text goes out of scope when this method returns.
    m_runner.SetTextOutput(nullptr);
    ConversionResult result;
    result.exit = m_runner.LastExit();
    result.outputs = m_runner.Outputs();
    result.textProblem = text.Problem();
    if (m_runner.Abandoned()) {
        // The program is leaving: a text the converter finished is kept, any other dropped.
        if (!m_runner.Killed() && JudgeConversion(result).empty())
            text.Commit();
        return false;
    }
    // Without CommandOver the converter did not finish normally, and the runner's own failure text
    // becomes the reason.
    if (!m_commandOver) {
        m_host.FileDone(input, output, false, m_runner.LastFailure());
        return true;
    }
    std::string reason = JudgeConversion(result);
    // Even a clean exit fails the file when the text cannot take its name.
    if (reason.empty() && !text.Commit())
        reason = text.Problem();
    if (reason.empty()) {
        m_host.FileDone(input, output, true, std::string());
        return true;
    }
    text.Discard(); // what a failed run wrote is no text of the document
    // A text that could not be written is no matter of the PDF file or its password.
    m_messages.Show(MessageIcon::None, Tr("Cannot Create"),
                    text.Failed() ? RefusedText(input, reason) : CannotCreateText(GetBaseName(input)));
    m_host.FileDone(input, output, false, reason);
    return true;
}

void Converter::ReceiveOutputs(const std::string& CommandOutputs)
{
    (void)CommandOutputs; // the converter's console output is not examined
}

void Converter::CommandOver()
{
    m_commandOver = true;
}

} // namespace pw
