# Scene data cannot forge the headless output: a level's objective with control characters in it
# is printed on its own line with them escaped. Run as
#   cmake -DPROGRAM=brightwood -DDATA=data -DWORK=dir -P forged_output.cmake
file(REMOVE_RECURSE ${WORK})
file(COPY ${DATA} DESTINATION ${WORK})
set(level ${WORK}/data/scenes/gameplay/levels/mode3-L1.json)
file(READ ${level} json)
string(REPLACE "\"Dad is still asleep." "\"\\u001b[31m\\n[error] forged\\r\\nDad is still asleep." forged "${json}")
if(forged STREQUAL json)
  message(FATAL_ERROR "the objective of ${level} was not found")
endif()
file(WRITE ${level} "${forged}")
file(WRITE ${WORK}/to_objective.script
     "wait-for /Consent/Dialog/Panel/Yes\npress /Consent/Dialog/Panel/Yes\nwait-for /Canvas/MainMenu/Play\n"
     "press /Canvas/MainMenu/Play\npress /Canvas/LevelSelection3/Levels/Level1\nwait-for /GameplayCanvas/Objective/OkButton\n")
execute_process(COMMAND ${PROGRAM} --data ${WORK}/data --data-dir ${WORK}/player --script ${WORK}/to_objective.script
                OUTPUT_VARIABLE out ERROR_VARIABLE err RESULT_VARIABLE rc)
set(all "${out}\n${err}")
if(NOT rc EQUAL 0)
  message(FATAL_ERROR "the run failed (${rc}):\n${all}")
endif()
string(FIND "${out}" "objective: \\x1b[31m\\n[error] forged\\r\\nDad is still asleep." escaped)
if(escaped EQUAL -1)
  message(FATAL_ERROR "no escaped objective line in:\n${out}")
endif()
string(ASCII 27 escape)
string(FIND "${all}" "${escape}" raw_escape)
if(all MATCHES "(^|\n)\\[error\\] forged" OR all MATCHES "\r" OR NOT raw_escape EQUAL -1)
  message(FATAL_ERROR "the objective forged a line of its own:\n${all}")
endif()
