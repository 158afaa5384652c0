/*
 * Gives faults their wording and parameters their typed access. A parameter is stored once under
 * its key, and the typed getters go through Find, giving nothing both for a missing key and for a
 * value of another type.
 */
#include "DocumentFileModel.h"

QString TDocumentFileFault::Text() const
{
    if (Line <= 0)
        return Message;
    // The message goes on the sentence: its first word loses its capital.
    QString what = Message;
    // "The line is..." becomes "the line is...", while a first word such as "URL" or an opening
    // quotation mark stays as it is.
    if (what.size() > 1 && what.at(0).isUpper() && (what.at(1).isLower() || what.at(1) == u' '))
        what[0] = what.at(0).toLower();
    return QStringLiteral("Line %1 of the file is damaged: %2").arg(Line).arg(what);
}

void TFileParams::Set(const QString &key, TFileValue value)
{
    for (auto &item : m_items)
        if (item.first == key) {
            // Replacing in place keeps the key's first position in the order.
            item.second = std::move(value);
            return;
        }
    m_items.emplace_back(key, std::move(value));
}

const TFileValue *TFileParams::Find(const QString &key) const
{
    for (const auto &item : m_items)
        if (item.first == key)
            return &item.second;
    return nullptr;
}

std::optional<bool> TFileParams::Bool(const QString &key) const
{
    const TFileValue *v = Find(key);
    return v && std::holds_alternative<bool>(*v) ? std::optional(std::get<bool>(*v)) : std::nullopt;
}

std::optional<qint64> TFileParams::Int(const QString &key) const
{
    const TFileValue *v = Find(key);
    return v && std::holds_alternative<qint64>(*v) ? std::optional(std::get<qint64>(*v)) : std::nullopt;
}

std::optional<long double> TFileParams::Number(const QString &key) const
{
    const TFileValue *v = Find(key);
    return v && std::holds_alternative<long double>(*v) ? std::optional(std::get<long double>(*v)) : std::nullopt;
}

std::optional<QString> TFileParams::Text(const QString &key) const
{
    const TFileValue *v = Find(key);
    return v && std::holds_alternative<QString>(*v) ? std::optional(std::get<QString>(*v)) : std::nullopt;
}

std::vector<TTapeFileSection *> TDocumentFileModel::AllTapes()
{
    // The pointers lead into the model itself: adding an auxiliary tape or resetting an optional
    // one can leave them dangling.
    std::vector<TTapeFileSection *> tapes{&MainTape};
    if (MemoryTape)
        tapes.push_back(&*MemoryTape);
    if (SideTape)
        tapes.push_back(&*SideTape);
    for (TTapeFileSection &aux : AuxTapes)
        tapes.push_back(&aux);
    return tapes;
}
