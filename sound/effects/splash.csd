<CsoundSynthesizer>
<CsInstruments>
sr = 22050
ksmps = 1
nchnls = 1
0dbfs = 1
seed 9
; Water splashing: a rush of spray, then drops falling back.

instr 1 ; the rush
  anoise rand 1
  anoise butterbp anoise, 1800, 2600
  kenv expseg 0.001, 0.02, 1, 0.15, 0.3, p3 - 0.17, 0.001
  out anoise * kenv * 0.5
endin

instr 2 ; the drops
  a1 dripwater 0.5, 0.01, 20, 0.01, 0, 450, 600, 750
  kfall expseg 1, 0.3, 0.4, p3 - 0.3, 0.001
  out a1 * kfall
endin
</CsInstruments>
<CsScore>
i 1 0 0.7
i 2 0.05 0.65
</CsScore>
</CsoundSynthesizer>
