// Group and grand total series: blocks whose lines are copies of other
// totals.
#pragma once

#include "qvCalObj_seriesbase.h"

#include <QChar>
#include <QString>
#include <QStringList>

// The rules shared by group and grand total blocks: their lines are copies
// of other totals, never typed.
class TTotalSeriesBase : public TSeriesBase {
public:
    QString DisplayMode = QStringLiteral("SL");    // TSD of the current block
    QString DecimalsSource = QStringLiteral("V");  // TSDS of the current block

    bool IsAutoEmbedKey(QChar key, int selStart, int selLength, const QString &text) override;
    bool IsAutoStartKey(QChar key, int selStart, int selLength, const QString &text) override;
    bool IsLineBoundToNeighbours(int row) override;
    QChar OperatorForKey(QChar key) override;
    bool DeleteEmbeddedSeries(int row) override;
    QString GetTotalText() override;
    long double RunningTotalBefore(int row) override;
    bool IsOperatorValidAt(QChar key, int row) override;
    bool CheckTypedText(const QString &text) override;
    bool IsKeyAllowed(QChar key) override;
    QString NormalizeEntryText(const QString &text) override;
    void InitMaxDecimals() override;
    void InitMinDecimals() override;
    void InitSignChars() override;
    void InitSignedOperatorChars() override;
    void InitEntryLineChars() override;
    void InitMultiplicativeOperators() override;
    void InitMultiplicativeKeys() override;
    void InitEntryChars() override;
    void InitOperatorChars() override;
    void InitOperatorKeys() override;
    void InitTotalTypes() override;
    bool IsCuttableEntryLine(int row) override;
    bool CanCutLine(int row) override;
    bool IsCellEditable(int row) override;
    bool CanInsertEmbeddedSeriesAt(int row) override;
    bool CanInsertLineAt(int row) override;
    bool CanPasteAt(int row) override;
    bool CanBeLinkDestination(int row) override;
    bool CanBeLinkSource(int row) override;
    bool EntryAcceptsNumber(int row) override;
    bool HasSingleEntryLine() override;
    bool DeleteLine() override;
    void PasteIntoExternalTotal(const QString &text) override;
    bool ValidateEntry(const QString &text, bool trigDegrees, QString &msg, int &errorPos) override;
    void EnterTextAndComplete(const QString &text) override;
    bool FilterEntryKey(QChar &key, int selStart, int selLength, const QString &text, bool &consumed) override;
    bool DispatchKeyPress(QChar &key, const QString &text, bool &consumed) override;
    void NormalizeOperatorKey(QChar &key, bool &consumed) override;
    bool HandleEditingKey(QChar &key, const QString &text, bool &consumed) override;
    void Recalculate(int row) override;
    void RecalculateRange(int row) override;
    void StoreSeriesSettings(int row) override;
    void RestoreEntryCell() override;
    bool AreAllEntriesValid(int row) override;
    bool SetDecimalPlaces(int decimals) override;
    bool SetTotalType(const QString &totalType) override;
    bool SetTrigUnits(QChar code) override;

    bool InsertLine() override;
    bool FocusedCellTakesTyping() override;
    bool CanDeleteEntryChars(QString &msg) override;
    bool KeyPressNotEditing(QChar &key, bool &consumed) override;
    void SetDisplayMode(const QString &mode) override;
    int MaxDecimalPlacesNeeded(int row) override;

    // --- Blocks ---------------------------------------------------------------------

    // Inserts a block at the row from the content in a mode of the kind;
    // false, nothing inserted, for an invalid row, an empty content or a
    // mode the kind does not show.
    bool InsertTotalSeries(int row, const TTotalSeriesContentList &content, const QString &mode);
    // The content lines of an itemised block (row: any row of it) brought
    // in line with the content; false when the block shows its total line
    // only or the content is empty.
    bool RefreshContent(int row, const TTotalSeriesContentList &content);
    // The total of a block in single-line mode, summed from the content.
    void RecalculateFromContent(int row);
    // Back to decimals derived from the content (current block only).
    void RefreshTotal();
    // From the first row on, one content line per item: its line code, its
    // entry, and a total link to the included total when the link manager
    // takes it. Every item gets its line; a refused link leaves it unlinked.
    void LinkContentRows(int firstRow, const TTotalSeriesContentList &content);
    // The content lines of the block that holds the row.
    void BuildPhysicalContent(int row, TTotalSeriesPhysicalContentList &list);

    // --- Arithmetic of the content ------------------------------------------------

    // The sum of the items with their signs; false with the message and a
    // zero sum when it would pass the capacity. An empty list sums to 0.
    bool SumContent(const TTotalSeriesContentList &content, const QString &totalType, int decimals,
                    long double &sum, QString &msg);
    // The value of a number or fraction entry text, hours for a time; 0 for
    // any other text.
    long double ContentEntryValue(const QString &text, int decimals, const QString &method);
    // Applying the signed entry to the accumulator would pass the capacity;
    // parts: the message before the line name, after it, and the reason.
    bool CheckCapacity(const QString &entryText, const QString &totalType, int decimals, long double accumulator,
                       QStringList &parts);
    bool CheckDecimalCapacity(const QString &entryText, const QString &totalType, int decimals,
                              long double accumulator, QStringList &parts);
    bool CheckTimeCapacity(const QString &entryText, const QString &totalType, int decimals,
                           long double accumulator, QStringList &parts);
    QString FormatTotal(int decimals, const QString &totalType, long double value) const;
    // The largest decimals of the items; an item with none counts 4 for
    // hours:minutes and 6 for hours:minutes:seconds.
    static int MaxContentDecimals(const TTotalSeriesContentList &content);
    // An entry that holds more than an operator.
    bool IsContentValueText(const QString &text) const;
    bool IsDecimalsDerived(int row) const;

    // --- What differs between the kinds ------------------------------------------

    // The display modes in the order Enter cycles them.
    virtual QStringList DisplayModes() const = 0;
    // "Group " or "Grand ".
    virtual QString KindPrefix() const = 0;
    // "[" or "{".
    virtual QChar OpeningChar() const = 0;
    // The total line's code with the item count.
    virtual void WriteTotalLineCode(int row, int count) = 0;

protected:
    TTotalSeriesBase(TCalculator *calculator, TEntryFunctionList *functionList);

private:
    struct TBlock {
        int First = -1; // opening line
        int Last = -1;  // closing line, which carries the settings
        int Total = -1; // total line
    };
    // The block that holds the row (for a line-group row: the next row
    // outside it); false when the row is no row of a block of this kind.
    bool FindBlock(int row, TBlock &block) const;
    bool IsItemisedMode(const QString &mode) const;
    // Derived decimals follow the content; gives the decimals in force.
    int TakeDerivedDecimals(const TBlock &block, int decimals, const TTotalSeriesContentList &content);
    // The operator ("+" when none) and the rest of a content entry.
    void SplitContentEntry(const QString &text, QChar &op, QString &rest) const;
    // Writes the total line; when its text changed, a link from it and the
    // itemised grand total that lists it follow.
    void WriteBlockTotal(int totalRow, const QString &text, int count);
    // Overflows leave the accumulator as it was.
    void ApplyToAccumulator(long double &accumulator, QChar op, const QString &normalized, long double value,
                            const QString &totalType, int decimals);
    QString LineName(int row) const;
};

class TGroupTotalSeries : public TTotalSeriesBase {
public:
    TGroupTotalSeries(TCalculator *calculator, TEntryFunctionList *functionList);
    QChar OpeningChar() const override;

    void InitEntryLineChars() override;
    void InitCloserChar() override;
    void InitSeriesTypeCode() override;
    void InitTotalLineChars() override;
    QStringList DisplayModes() const override;
    QString KindPrefix() const override;
    void WriteTotalLineCode(int row, int count) override;
};

class TGrandTotalSeries : public TTotalSeriesBase {
public:
    TGrandTotalSeries(TCalculator *calculator, TEntryFunctionList *functionList);
    QChar OpeningChar() const override;

    void InitEntryLineChars() override;
    void InitCloserChar() override;
    void InitSeriesTypeCode() override;
    void InitTotalLineChars() override;
    QStringList DisplayModes() const override;
    QString KindPrefix() const override;
    void WriteTotalLineCode(int row, int count) override;
};
