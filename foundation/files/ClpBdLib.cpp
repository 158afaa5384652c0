/*
 * Carries text between the clipboard and the program, as lists of lines or as HTML with a plain
 * alternative. The free functions reach it through Clipboard(), which gives the installed object
 * or else a single wrapper around Qt's clipboard. That wrapper pairs a flag with the dataChanged
 * signal to know whether its own text is still there. The installed pointer is a plain global that
 * owns nothing, so a clipboard put in place must outlive its time there.
 */
#include "ClpBdLib.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QMimeData>
#include <QPointer>

namespace {

class TSystemClipboard : public TClipboardText {
public:
    // The program's own text stays on the clipboard until the clipboard
    // reports a change it did not make.
    bool Owned() const
    {
        if (!qGuiApp)
            return false;
        QClipboard *clipboard = QGuiApplication::clipboard();
        // The pointer test drops a flag left over from the clipboard of an earlier application
        // object.
        return clipboard->ownsClipboard() || (m_watched == clipboard && m_owned);
    }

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
        auto *data = new QMimeData;
        data->setText(text);
        Put(data);
    }

    void SetRichText(const QString &html, const QString &text) override
    {
        auto *data = new QMimeData;
        data->setHtml(html);
        data->setText(text);
        Put(data);
    }

private:
    // The clipboard takes the data.
    void Put(QMimeData *data)
    {
        if (!qGuiApp) {
            delete data;
            return;
        }
        QClipboard *clipboard = QGuiApplication::clipboard();
        // Connects once per clipboard object, so repeated calls do not pile up handlers. The
        // QPointer turns null when that object dies, and a later clipboard is then connected
        // afresh.
        if (m_watched != clipboard) {
            m_watched = clipboard;
            QObject::connect(clipboard, &QClipboard::dataChanged, clipboard, [this] {
                if (!m_setting)
                    m_owned = false;
            });
        }
        // The change signal can arrive while setMimeData is still running; m_setting keeps the
        // handler from taking the program's own change for another program's.
        m_setting = true;
        clipboard->setMimeData(data, QClipboard::Clipboard);
        m_setting = false;
        m_owned = true;
    }

    QPointer<QClipboard> m_watched;
    bool m_setting = false;
    bool m_owned = false;
};

TSystemClipboard &SystemClipboard()
{
    static TSystemClipboard system;
    return system;
}

TClipboardText *g_installed = nullptr;

// Empty lines inside the text are kept: "a\r\n\nb\n" gives "a", "" and "b". Empty text gives an
// empty list.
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
        // Steps over the LF of a CR LF pair, which would otherwise add an empty line.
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
    return g_installed ? *g_installed : SystemClipboard();
}

bool ProgramOwnsClipboard()
{
    return g_installed != nullptr || SystemClipboard().Owned();
}

void SetClipboard(TClipboardText *clipboard)
{
    g_installed = clipboard;
}

TScopedClipboard::TScopedClipboard(TClipboardText &clipboard) : m_previous(g_installed)
{
    g_installed = &clipboard;
}

// Scopes may nest, but must end in reverse order, since each one puts back the pointer it found.
TScopedClipboard::~TScopedClipboard()
{
    g_installed = m_previous;
}

void ClipboardToStrings(QStringList &list)
{
    // Text that is present but empty empties the list, unlike missing text.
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

void RichTextToClipboard(const QString &html, const QString &text)
{
    Clipboard().SetRichText(html, text);
}

} // namespace ClpBdLib
