# The command line: each case runs the program and looks for what it must say.
function(bw_cli_case name expect)
  add_test(NAME cli.${name} COMMAND brightwood ${ARGN})
  set_tests_properties(cli.${name} PROPERTIES PASS_REGULAR_EXPRESSION "${expect}" LABELS cli)
endfunction()
set(data ${CMAKE_SOURCE_DIR}/data)
bw_cli_case(seconds_not_a_number "--seconds: \"abc\" is not a number of seconds" --seconds abc)
bw_cli_case(width_out_of_range "--width: \"5\" is not a width in pixels from 160 to 16384" --width 5)
bw_cli_case(seed_negative "--seed: \"-1\" is not a whole number" --seed -1)
bw_cli_case(unknown_option "not expected: --bogus" --bogus)
bw_cli_case(option_after_subcommand "scene data OK" check-data --data ${data})
bw_cli_case(option_before_subcommand "scene data OK" --data ${data} check-data)
bw_cli_case(version "^brightwood [0-9]+\\.[0-9]+\\.[0-9]+" --version)
bw_cli_case(help_lists_subcommand "check-data +check every scene file" --help)
bw_cli_case(help_lists_walkthrough "--walkthrough FILE +play a walkthrough" --help)
bw_cli_case(script_is_a_folder "--script .*: not a regular file" --script ${data})
bw_cli_case(script_is_a_device "--script /dev/zero: not a regular file" --script /dev/zero)
bw_cli_case(script_bad_line "line 2: wait 2.5s: \"2.5s\" is not a number" --data ${data} --walkthrough
            ${CMAKE_SOURCE_DIR}/tests/engine/bad_line.script)
# In German the same inputs play the same: lines last as long as the English ones, and the texts a
# script reads stay English (a dialogue, the keypad's notes, the coins won).
foreach(level 2-9 1-9)
  add_test(NAME cli.walkthrough_in_german_${level}
           COMMAND sh -c [=[d=$(mktemp -d) && "$0" --data-dir "$d" "$@"; s=$?; rm -rf "$d"; exit $s]=] $<TARGET_FILE:brightwood>
                   --data ${data} --language de --walkthrough ${data}/walkthroughs/${level}.script)
  set_tests_properties(cli.walkthrough_in_german_${level} PROPERTIES PASS_REGULAR_EXPRESSION
                       "level-stats: level=${level} result=completed" LABELS cli)
endforeach()
# The headless demo tells the story of a walkthrough.
bw_cli_case(headless_demo "== 3-1.script.*objective: " --headless --data ${data})
# The monkey plays from the splash and says how it went; it plays on its own.
bw_cli_case(monkey_short_play "monkey 3: 20 s of play, [0-9]+ inputs, .*a way out after every one" --data ${data} --monkey 3 --seconds 20)
bw_cli_case(monkey_takes_no_script "--monkey plays on its own" --monkey 3 --script ${CMAKE_SOURCE_DIR}/tests/engine/bad_line.script)
# A wrong command line exits 2 with one line on stderr and nothing on stdout.
function(bw_cli_usage_error name)
  add_test(NAME cli.usage.${name}
           COMMAND sh -c [=[out=$("$0" "$@" 2>&1 >/dev/null) && exit 1; [ $? -eq 2 ] && [ -n "$out" ] && [ "$(printf '%s\n' "$out" | wc -l)" -eq 1 ]]=]
                   $<TARGET_FILE:brightwood> ${ARGN})
  set_tests_properties(cli.usage.${name} PROPERTIES LABELS cli)
endfunction()
bw_cli_usage_error(unknown_option --bogus)
bw_cli_usage_error(bad_value --width 5)
bw_cli_usage_error(missing_value --seed)
bw_cli_usage_error(script_and_walkthrough --script a --walkthrough b)
bw_cli_usage_error(missing_script --script /nonexistent/x.script)
# A run with nothing wrong says nothing on stderr (a new player each time).
add_test(NAME cli.quiet_run
         COMMAND sh -c [=[d=$(mktemp -d); err=$("$0" --data-dir "$d" "$@" 2>&1 >/dev/null); code=$?; rm -rf "$d"
                          [ $code -eq 0 ] && [ -z "$err" ] || { echo "exit $code, stderr: $err"; exit 1; }]=]
                 $<TARGET_FILE:brightwood> --data ${data} --walkthrough ${data}/walkthroughs/3-1.script)
set_tests_properties(cli.quiet_run PROPERTIES LABELS cli)
# --walkthrough holds a file to the walkthroughs' rules before it plays a line of it.
set(rules ${CMAKE_CURRENT_BINARY_DIR}/walkthrough_rules)
file(WRITE ${rules}/empty.script "")
file(WRITE ${rules}/force_press.script "wait-for /Canvas/MainMenu/Play\nforce-press /Canvas/MainMenu/Play\n")
file(WRITE ${rules}/no_end.script "wait-for /Canvas/MainMenu/Play\npress /Canvas/MainMenu/Play\n")
bw_cli_case(walkthrough_empty "empty.script: line 1: the file holds no command" --data ${data} --walkthrough ${rules}/empty.script)
bw_cli_case(walkthrough_force_press "line 2: force-press /Canvas/MainMenu/Play: a walkthrough acts only as a player can"
            --data ${data} --walkthrough ${rules}/force_press.script)
bw_cli_case(walkthrough_never_ends "line 2: press /Canvas/MainMenu/Play: the walkthrough ends without ending a level" --data
            ${data} --walkthrough ${rules}/no_end.script)
add_test(NAME cli.objective_escaped
         COMMAND ${CMAKE_COMMAND} -DPROGRAM=$<TARGET_FILE:brightwood> -DDATA=${data}
                 -DWORK=${CMAKE_CURRENT_BINARY_DIR}/forged_output -P ${CMAKE_CURRENT_SOURCE_DIR}/engine/forged_output.cmake)
set_tests_properties(cli.objective_escaped PROPERTIES LABELS cli)
# The table of how each level plays (data/walkthroughs/README.md) is what the walkthroughs print.
# Its figures are those of an optimised build: a debug build's floating point may end a level a
# frame apart.
if(NOT CMAKE_BUILD_TYPE STREQUAL "Debug")
  add_test(NAME cli.level_stats_table COMMAND ${CMAKE_SOURCE_DIR}/scripts/level-stats --check)
  set_tests_properties(cli.level_stats_table PROPERTIES LABELS cli ENVIRONMENT "BRIGHTWOOD=$<TARGET_FILE:brightwood>")
endif()
