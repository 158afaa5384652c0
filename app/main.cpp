// Program entry: the application object, the global services and the window.
#include <QApplication>
#include <QLocale>
#include <QMessageBox>
#include <QStringList>

#include <memory>

#include "ExprServices.h"
#include "LocaleInfo.h"
#include "TapeWindow.h"
#include "qvGloCon.h"
#include "qvEntFun.h"
#include "qvGloPrc.h"
#include "qxGloTyp.h"

int main(int argc, char *argv[])
{
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Tallivorne"));
    QApplication::setOrganizationName(QStringLiteral("Wendlecroft"));
    LocaleInfo::SetLocale(TLocaleSnapshot::FromQLocale(QLocale::system()));
    qvGloCon::ApplyListSeparatorRule();
    qvGloPrc::SetConversionFunctionSpellings();
    TExpressionServices expressions;
    std::unique_ptr<TFunctionRegistry> functions;
    try {
        functions = std::make_unique<TFunctionRegistry>(qvGloPrc::IsUSMeasurement());
    } catch (const ETallivorneError &e) {
        QMessageBox::critical(nullptr, QStringLiteral("Tallivorne"), e.Message());
        return 1;
    } catch (const std::exception &e) {
        QMessageBox::critical(nullptr, QStringLiteral("Tallivorne"), QString::fromUtf8(e.what()));
        return 1;
    }
    TScopedFunctionLists functionLists(*functions);
    qvGloCon::SetEntryCharacters(TDivideOperCharRules::ChooseDivideChar(
        qvGloPrc::IsNT5OrLater(), qvGloPrc::SystemPrimaryLanguage()));

    const QStringList args = QApplication::arguments();
    TTapeWindow window(args.size() > 1 ? args.at(1) : QString());
    window.show();
    return app.exec();
}
