// The note lines a saved document file holds in one of its sections.
#pragma once

#include <QFile>
#include <QString>
#include <QStringList>

// The values of the section's "NoteLine=" lines in a document file.
inline QStringList FileNoteLines(const QString &path, const QString &section)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return {QStringLiteral("(no file)")};
    QStringList notes;
    bool inSection = false;
    for (QString line : QString::fromUtf8(file.readAll()).split(u'\n')) {
        line.remove(u'\r');
        if (line.startsWith(u'['))
            inSection = line == u'[' + section + u']';
        else if (inSection && line.startsWith(QStringLiteral("NoteLine=")))
            notes << line.mid(9);
    }
    return notes;
}
