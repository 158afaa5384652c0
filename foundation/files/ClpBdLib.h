// ClpBdLib: the clipboard's plain text to and from a list of lines.
//
// The clipboard is reached through TClipboardText so that tests and the
// widget layer can put their own in place; the default is the system
// clipboard of the running application.
#pragma once

#include <QString>
#include <QStringList>
#include <optional>

class TClipboardText {
public:
    virtual ~TClipboardText() = default;
    // The clipboard's plain text; nullopt when it holds none.
    virtual std::optional<QString> Text() const = 0;
    // Replaces the clipboard's contents by plain text.
    virtual void SetText(const QString &text) = 0;
    // Replaces the clipboard's contents by rich text (HTML) with a plain
    // text beside it for the programs that take no HTML; a clipboard
    // without rich text keeps the plain text.
    virtual void SetRichText(const QString & /*html*/, const QString &text) { SetText(text); }
};

namespace ClpBdLib {

// The clipboard in use.
TClipboardText &Clipboard();
// Puts another clipboard in place; nullptr goes back to the system one.
void SetClipboard(TClipboardText *clipboard);
// Whether the clipboard's text is still the text this program put there
// (always so for a clipboard put in place); asked before reading a record
// of the program's own, so that nothing waits on another program.
bool ProgramOwnsClipboard();

// A clipboard of the program's own, held in memory: a record handed from
// one tape to another goes over it while it is in place, and the user's
// clipboard stays as it was.
class THandOverClipboard : public TClipboardText {
public:
    std::optional<QString> Text() const override { return m_text; }
    void SetText(const QString &text) override { m_text = text; }

private:
    std::optional<QString> m_text;
};

// Uses a clipboard for the life of the object.
class TScopedClipboard {
public:
    explicit TScopedClipboard(TClipboardText &clipboard);
    ~TScopedClipboard();
    TScopedClipboard(const TScopedClipboard &) = delete;
    TScopedClipboard &operator=(const TScopedClipboard &) = delete;

private:
    TClipboardText *m_previous;
};

// When the clipboard holds plain text, list becomes its lines (split at
// CR LF, LF or CR; a final line break starts no line); otherwise list is
// left as it was.
void ClipboardToStrings(QStringList &list);

// Puts the lines on the clipboard as plain text, each followed by CR LF.
void StringsToClipboard(const QStringList &list);

// Puts rich text (HTML) on the clipboard with its plain-text alternative.
void RichTextToClipboard(const QString &html, const QString &text);

} // namespace ClpBdLib
