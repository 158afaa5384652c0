/*
 * Runs a new converter form for each Execute call: the presets go in first, the shared runner or
 * exec works the form, and the text left in the equivalent box is the result.
 */
#include "QvCnvDlg.h"

#include "Qvconvrt.h"
#include "QvconvrtConvert.h"

#include <QLineEdit>

namespace {

TConvertNumberDlg::TRunner &Runner()
{
    static TConvertNumberDlg::TRunner runner;
    return runner;
}

} // namespace

void TConvertNumberDlg::SetOriginalNumber(const QString &text)
{
    OriginalNumber = Qvconvrt::ClassifyOriginal(text) == Qvconvrt::TOriginalKind::None ? QString() : text;
}

bool TConvertNumberDlg::Execute(QWidget *owner)
{
    TfrmConvertFractionsDecimals form(owner);
    if (!Caption.isEmpty())
        form.setWindowTitle(Caption);
    if (!OriginalNumber.isEmpty())
        form.edtOriginalNumber->setText(OriginalNumber);
    if (!Denominator.isEmpty())
        form.edtDenominator->setText(Denominator);
    if (Runner())
        Runner()(form);
    else
        form.exec();
    // Read while the form, a local of this function, still exists; an empty box overwrites an
    // earlier Equivalent too.
    Equivalent = form.edtEquivalent->text();
    return !Equivalent.isEmpty();
}

TConvertNumberDlg::TRunner TConvertNumberDlg::SetRunner(TRunner runner)
{
    TRunner previous = std::move(Runner());
    Runner() = std::move(runner);
    return previous;
}
