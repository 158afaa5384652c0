// The document file reader. Any bytes are either refused with a fault that
// names a line of the file (or the file as a whole) or read into a model
// whose tapes passed their checks. A model read is written, read again and
// written again to the same lines; the main tape read takes its lines and
// recalculates without a fault escaping.
#include "FuzzSupport.h"

#include "DocumentFileModel.h"
#include "DocumentFileReader.h"
#include "DocumentFileWriter.h"
#include "LinkCircleCheck.h"
#include "TapeFileMapping.h"

#include "Exceptions.h"
#include "qvCalObj.h"

#include <QGuiApplication>

#include <cstdlib>

using namespace Fuzz;

namespace {

// The bytes as the text file reads them: UTF-8 when valid, else
// Windows-1252 (Latin-1 is near enough here), lines at LF with CR dropped.
QStringList LinesOf(const std::uint8_t *data, std::size_t size)
{
    const QByteArray bytes(reinterpret_cast<const char *>(data), static_cast<qsizetype>(size));
    QString text = QString::fromUtf8(bytes);
    if (text.contains(QChar::ReplacementCharacter))
        text = QString::fromLatin1(bytes);
    if (text.startsWith(QChar(0xFEFF)))
        text.remove(0, 1);
    QStringList lines = text.split(u'\n');
    for (QString &line : lines)
        if (line.endsWith(u'\r'))
            line.chop(1);
    if (!lines.isEmpty() && lines.last().isEmpty())
        lines.removeLast();
    return lines;
}

TDocumentFileReadContext Context()
{
    TDocumentFileReadContext context;
    const TLocaleSnapshot &locale = LocaleInfo::Locale();
    context.Current = {locale.DecimalSeparator, locale.ThousandSeparator, locale.ListSeparator, u' ',
                       TCalculator::FractionSeparator()};
    context.ColumnKindOfIndex = TapeFileMapping::ColumnKindOfIndex;
    return context;
}

struct TTape {
    TTape() : Grid(std::make_shared<TFixedTextMetrics>()), Calc(Grid, nullptr) {}
    TZor_ExtStringGrid Grid;
    TCalculator Calc;
};

} // namespace

extern "C" int LLVMFuzzerInitialize(int *, char ***argv)
{
    setenv("QT_QPA_PLATFORM", "offscreen", 0);
    static int qtArgc = 1;
    static char *qtArgv[] = {(*argv)[0], nullptr};
    static QGuiApplication app(qtArgc, qtArgv);
    qvCalObj::SetProcessMessagesHandler([] {});
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    if (size == 0)
        return 0;
    PickLocale(data[0]);
    const QStringList lines = LinesOf(data + 1, size - 1);
    const TDocumentFileReadContext context = Context();

    TDocumentFileModel model;
    if (const auto fault = TDocumentFileReader(context).Read(lines, model)) {
        Check(fault->Line >= 0 && fault->Line <= lines.size(), "a fault names a line of the file",
              fault->Message);
        Check(!fault->Message.isEmpty(), "a fault says what is wrong");
        return 0;
    }
    BreakLinkCircles(model);
    model.Separators = context.Current;
    const QStringList written = DocumentFileWriter::Write(model);

    TDocumentFileModel again;
    const auto fault = TDocumentFileReader(context).Read(written, again);
    Check(!fault, "a written model reads again", fault ? fault->Message : QString());
    BreakLinkCircles(again);
    Check(again.Notices.isEmpty(), "a written model has no circle left");
    const QStringList rewritten = DocumentFileWriter::Write(again);
    Check(rewritten == written, "writing what was read gives the same lines",
          written.join(u'\n') + QStringLiteral("\n---\n") + rewritten.join(u'\n'));

    if (model.MainTape.Lines.size() <= 2000) {
        TTape tape;
        TapeFileMapping::ApplyTape(model.MainTape, tape.Calc);
        try {
            tape.Calc.RecalculateAllSeries();
        } catch (const ETallivorneError &) {
            // The program's own faults are caught at the command boundary.
        }
    }
    return 0;
}
