// Program entry: the application object and the main window, which builds
// the global objects and opens the document named on the command line.
#include <QApplication>
#include <QLocale>
#include <QStringList>

#include <memory>

#include "Exceptions.h"
#include "HelpContext.h"
#include "HelpSystem.h"
#include "LocaleInfo.h"
#include "ShowMessageBox.h"
#include "Calculat.h"
#include "qvGloCon.h"

int main(int argc, char *argv[])
{
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Tallivorne"));
    QApplication::setOrganizationName(QStringLiteral("Wendlecroft"));
    LocaleInfo::SetLocale(TLocaleSnapshot::FromQLocale(QLocale::system()));
    qvGloCon::ApplyListSeparatorRule();
    // The dialogs' Help buttons open the help window.
    SetHelpContextHandler([](int context) { HelpSystem::ShowContext(context); });

    const QStringList args = QApplication::arguments();
    std::unique_ptr<TfrmCalc> window;
    try {
        window = std::make_unique<TfrmCalc>(args.size() > 1 ? args.at(1) : QString());
    } catch (const ETallivorneError &e) {
        ShowMessageBox(e.Message(), QStringLiteral("Tallivorne"), TMsgButtons::Ok, TMsgIcon::Error);
        return 1;
    } catch (const std::exception &e) {
        ShowMessageBox(QString::fromUtf8(e.what()), QStringLiteral("Tallivorne"), TMsgButtons::Ok, TMsgIcon::Error);
        return 1;
    }
    window->show();
    return app.exec();
}
