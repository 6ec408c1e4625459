/*
 * Runs each start-up step and the message loop in one try block: a std::exception from any of them
 * goes to ShowException, and the exit code is 0 either way.
 */
#include "app/startup.h"

#include "vcl/exception.h"

namespace telvora {

int RunProgram(vcl::TApplication& application, const MainFormFactory& createMainForm) {
    try {
        application.Initialize();
        application.SetTitle(kApplicationTitle);
        application.SetHelpFile(kHelpFile);
        createMainForm(application);
        application.Run();
    } catch (const std::exception& error) {
        application.ShowException(error);
    }
    return 0;
}

}  // namespace telvora
