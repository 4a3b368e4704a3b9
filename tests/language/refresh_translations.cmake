# cmake -DLUPDATE=... -DSHIPPED=... -DREFRESHED=... -DSOURCES=list-file -P refresh_translations.cmake
# A copy of the shipped translation brought up to date with the sources, as the update_translations
# target would do to the file itself: words new in the sources come in unfinished, words gone from
# them are marked vanished.
file(COPY_FILE ${SHIPPED} ${REFRESHED})
execute_process(COMMAND ${LUPDATE} -silent -locations none @${SOURCES} -ts ${REFRESHED} RESULT_VARIABLE status)
if(NOT status EQUAL 0)
  message(FATAL_ERROR "lupdate failed (${status})")
endif()
