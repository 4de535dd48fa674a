/*
 * Passes the host's report of a watched video on to the PlatformHelper singleton; the two payment
 * reports are accepted and ignored.
 */
#include "services/HostEntryPoints.hpp"

#include "services/PlatformHelper.hpp"

extern "C" {

void Java_com_torvo_glintwork_AppActivity_videoCompletedCallBackGame(void*, void*)
{
    PlatformHelper::getInstance()->videoDidFinished();
}

void Java_com_torvo_glintwork_AppActivity_paySuccessCallBackGame(void*, void*)
{
}

void Java_com_torvo_glintwork_AppActivity_payFailCallBackGame(void*, void*)
{
}

} // extern "C"
