#include "ClpBdLib.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QMimeData>

namespace {

class TSystemClipboard : public TClipboardText {
public:
    std::optional<QString> Text() const override
    {
        if (!qGuiApp)
            return std::nullopt;
        const QMimeData *data = QGuiApplication::clipboard()->mimeData(QClipboard::Clipboard);
        if (!data || !data->hasText())
            return std::nullopt;
        return data->text();
    }

    void SetText(const QString &text) override
    {
        if (qGuiApp)
            QGuiApplication::clipboard()->setText(text, QClipboard::Clipboard);
    }
};

TClipboardText *g_installed = nullptr;

QStringList SplitLines(const QString &text)
{
    QStringList lines;
    qsizetype start = 0;
    const qsizetype n = text.size();
    for (qsizetype i = 0; i < n; ++i) {
        const QChar c = text.at(i);
        if (c != QLatin1Char('\r') && c != QLatin1Char('\n'))
            continue;
        lines.append(text.mid(start, i - start));
        if (c == QLatin1Char('\r') && i + 1 < n && text.at(i + 1) == QLatin1Char('\n'))
            ++i;
        start = i + 1;
    }
    if (start < n)
        lines.append(text.mid(start));
    return lines;
}

} // namespace

namespace ClpBdLib {

TClipboardText &Clipboard()
{
    static TSystemClipboard system;
    return g_installed ? *g_installed : system;
}

void SetClipboard(TClipboardText *clipboard)
{
    g_installed = clipboard;
}

bool ProgramOwnsClipboard()
{
    if (g_installed)
        return true;
    if (!qGuiApp)
        return false;
    // Only the X11 clipboard is fetched from the program that owns it.
    if (QGuiApplication::platformName() != u"xcb")
        return true;
    return QGuiApplication::clipboard()->ownsClipboard();
}

TScopedClipboard::TScopedClipboard(TClipboardText &clipboard) : m_previous(g_installed)
{
    g_installed = &clipboard;
}

TScopedClipboard::~TScopedClipboard()
{
    g_installed = m_previous;
}

void ClipboardToStrings(QStringList &list)
{
    if (const std::optional<QString> text = Clipboard().Text())
        list = SplitLines(*text);
}

void StringsToClipboard(const QStringList &list)
{
    QString text;
    for (const QString &line : list) {
        text += line;
        text += QLatin1String("\r\n");
    }
    Clipboard().SetText(text);
}

} // namespace ClpBdLib
